/*
 * Runs the main window's communicator commands: download, upload, SIM unlock and a silent
 * connection probe. Each first checks that the status page is not polling, then takes a
 * CommandGuard so only one command talks to the communicator at a time. Download and upload share
 * RunTransfer, which times the transfer with the port's clock and, only on success, reports
 * Connected and records the transfer's report.
 */
#include "exchange/transfer_commands.h"

#include "common/text.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "exchange/port_loss.h"
#include "exchange/upload.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/sim_pin.h"

// exchange returns the flag's previous value, so only a guard that found it false holds the
// command.
CommandGuard::CommandGuard(ExchangeState& ws) : m_ws(ws), m_acquired(!ws.CommandRunning.exchange(true)) {}

CommandGuard::~CommandGuard() {
    // A guard that did not acquire leaves the flag to the guard that holds it.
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
    PortLossUi told(ws, ui);
    // On failure no report is made and the connection state is left as the transfer left it.
    if (!transfer(ws, told, ProgressCaption(menuCaption)))
        return false;
    ws.Connection.Report(ConnectionState::Connected, CommDevicePath(ws.CommPort));
    ws.LastTransfer = ReportFor(ws, upload);
    // The time is set after ReportFor, which fills the rest of the report.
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

bool RunUnlockSimCommand(ExchangeState& ws, Ui& ui) {
    // Unlocking waits for the status page whatever the variant.
    if (ws.StatusPolling)
        return false;
    CommandGuard guard(ws);
    if (!guard.acquired())
        return false;
    PortLossUi told(ws, ui);
    BorrowedPort borrowed(ws, told);
    AtLink link(ws, told);
    if (!AtEnsureOpen(link))
        return false;
    PortCloser closer(link.comm);
    return UnlockSimIfAsked(link);
}

void ProbeConnection(ExchangeState& ws) {
    if (!ws.IsVariantI() || ws.StatusPolling)
        return;
    CommandGuard guard(ws);
    if (!guard.acquired())
        return;
    SilentUi silent;
    AtLink link(ws, silent);
    if (!AtEnsureOpen(link))
        return;
    PortCloser closer(link.comm);
    const std::string device = CommDevicePath(link.comm);
    // When the port itself was lost, nothing is reported here.
    if (!BoardGreets(link)) {
        if (!link.comm.Lost)
            ws.Connection.Report(ConnectionState::NoCable, device);
        return;
    }
    const auto state = ControllerSimState(link);
    if (!state)
        return;
    // The PIN bit is tested first, so a state with both bits set shows SimLocked.
    ws.Connection.Report(BitTest(*state, kSimWaitsForPinBit) ? ConnectionState::SimLocked
                         : BitTest(*state, kSimNotReadyBit)  ? ConnectionState::Busy
                                                             : ConnectionState::Connected,
                         device);
}
