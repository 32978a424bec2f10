#include "exchange/transfer_commands.h"

#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/upload.h"

CommandGuard::CommandGuard(ExchangeState& ws) : m_ws(ws), m_acquired(!ws.CommandRunning.exchange(true)) {}

CommandGuard::~CommandGuard() {
    if (m_acquired)
        m_ws.CommandRunning = false;
}

namespace {

using Transfer = bool (*)(ExchangeState&, Ui&, const std::string&);

bool RunTransfer(ExchangeState& ws, Ui& ui, const std::string& menuCaption, Transfer transfer, bool upload) {
    // The status page owns the port while it polls a variant A module.
    if (!ws.IsVariantI() && ws.StatusPolling)
        return false;
    CommandGuard guard(ws);
    if (!guard.acquired())
        return false;
    Clock& clock = *ws.CommPort.Clock;
    const auto start = clock.Now();
    if (!transfer(ws, ui, ProgressCaption(menuCaption)))
        return false;
    ws.LastTransfer = ReportFor(ws, upload);
    ws.LastTransfer.Seconds = clock.SecondsSince(start);
    return true;
}

} // namespace

bool RunDownloadCommand(ExchangeState& ws, Ui& ui, const std::string& menuCaption) {
    return RunTransfer(ws, ui, menuCaption, DownloadConfiguration, false);
}

bool RunUploadCommand(ExchangeState& ws, Ui& ui, const std::string& menuCaption) {
    return RunTransfer(ws, ui, menuCaption, UploadConfiguration, true);
}
