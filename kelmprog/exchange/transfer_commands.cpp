#include "exchange/transfer_commands.h"

#include "exchange/download.h"
#include "exchange/exchange_steps.h"
#include "exchange/upload.h"
#include "frame/workspace.h"

CommandGuard::CommandGuard(Workspace& ws) : m_ws(ws), m_acquired(!ws.CommandRunning.exchange(true)) {}

CommandGuard::~CommandGuard() {
    if (m_acquired)
        m_ws.CommandRunning = false;
}

namespace {

using Transfer = bool (*)(Workspace&, Ui&, const std::string&);

bool RunTransfer(Workspace& ws, Ui& ui, const std::string& menuCaption, Transfer transfer) {
    // The status page owns the port while it polls a variant A module.
    if (!ws.IsVariantI() && ws.StatusPolling)
        return false;
    CommandGuard guard(ws);
    if (!guard.acquired())
        return false;
    return transfer(ws, ui, ProgressCaption(menuCaption));
}

} // namespace

bool RunDownloadCommand(Workspace& ws, Ui& ui, const std::string& menuCaption) {
    return RunTransfer(ws, ui, menuCaption, DownloadConfiguration);
}

bool RunUploadCommand(Workspace& ws, Ui& ui, const std::string& menuCaption) {
    return RunTransfer(ws, ui, menuCaption, UploadConfiguration);
}
