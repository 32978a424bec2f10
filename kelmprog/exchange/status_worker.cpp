/*
 * Runs a background thread that owns the port while the status page is open. Start launches Run,
 * which calls Cycle until Stopping() turns true. Each cycle identifies the controller when
 * m_identify is set, sends the one queued command, then queries status, inputs and outputs.
 * Findings go into m_data under m_dataLock, and every change is announced through the post
 * callback; the page thread reads them back with Snapshot. Waits go through the shared clock with
 * a predicate, so any Notify makes them re-test early. A lost port sends the worker to AwaitPort
 * and then back to identification.
 */
#include "exchange/status_worker.h"

#include "common/text.h"
#include "exchange/download.h"
#include "exchange/exchange_state.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/sim_pin.h"
#include "link/virtual_clock.h"

#include <chrono>

namespace {

// When any of these bits is set in the status answer's second byte, Query shows the busy picture
// and pauses 10 seconds instead of reading inputs and outputs.
constexpr std::uint8_t kBusyWarnings = 0x70; // warnings 5 to 7: the communicator is busy
// Step of the waits in WaitForEnd and QueueCommand; the UI is pumped between steps so the windows
// stay alive.
constexpr int kStopWaitStepMs = 200;
constexpr int kQueueWaitStepMs = 100;
// A failed query is tried again after this pause: a line that fails at once (a device that
// reports an error to every write) must not make the worker spin.
constexpr int kFailedQueryPauseMs = 1000;
// How long a worker without its port waits before it tries the port again by itself.
constexpr int kPortRetryMs = 2000;

// A controller query: three data bytes with a checksum; "ERR" is a refusal.
std::optional<std::array<std::uint8_t, 3>> BoardQuery(AtLink& link, const char* command) {
    AtSend(link, command);
    BoardBuffer buffer{};
    // The three bytes are compared as text, so any three-byte answer spelling ERR counts as a
    // refusal.
    if (!AtReadBytes(link, buffer, 3, true) || BoardBytesToText(buffer, 0, 3) == "ERR")
        return std::nullopt;
    return std::array<std::uint8_t, 3>{buffer[0], buffer[1], buffer[2]};
}

} // namespace

StatusWorker::StatusWorker(ExchangeState& ws, Post post) : m_ws(ws), m_post(std::move(post)) {}

// The thread's lambda uses this, so the destructor must stop and join it before the members go; no
// UI is pumped here.
StatusWorker::~StatusWorker() {
    m_stop = true;
    WaitForEnd(nullptr);
}

// Waiting goes through the clock, so a worker on virtual time can finish its exchange.
void StatusWorker::WaitForEnd(Ui* ui) {
    Clock& clock = *m_ws.CommPort.Clock;
    // Wakes a worker sleeping in Pause or AwaitPort so it sees the stop flag at once rather than
    // after its full wait.
    clock.Notify();
    // Run clears m_running and notifies as its last steps, which ends this loop.
    while (m_running) {
        clock.WaitUntil(clock.Now() + std::chrono::milliseconds(kStopWaitStepMs),
                        [this] { return !m_running; });
        if (ui)
            ui->Pump();
    }
    // A worker that was never started, or already joined, has no joinable thread and is skipped.
    if (m_thread.joinable())
        m_thread.join();
}

void StatusWorker::Start() {
    // After Stop has joined the thread it is no longer joinable, so the worker can be started
    // again.
    if (m_thread.joinable())
        return;
    // The first cycle of every start identifies the controller.
    m_identify = true;
    // Set before the thread exists, so a WaitForEnd right after Start still waits for it.
    m_running = true;
    m_ws.CommPort.Clock->AddParticipant();
    m_thread = std::thread([this] {
        ClockParticipant participant(*m_ws.CommPort.Clock);
        Run();
    });
}

void StatusWorker::Stop(Ui& ui) {
    m_stop = true;
    // The worker looks at the flag between its exchanges; the one in progress ends first.
    WaitForEnd(&ui);
    // Closed only after the worker has ended.
    CommClose(m_ws.CommPort);
    m_ws.CommPort.Clock->SleepMs(300);
    // Cleared so a later Start runs the loop again.
    m_stop = false;
}

bool StatusWorker::QueueCommand(Ui& ui, std::uint8_t command) {
    Clock& clock = *m_ws.CommPort.Clock;
    const auto start = clock.Now();
    // Whole seconds are compared with <= 5. At 5.9 s the loop still waits; at 6 s it gives up, so
    // the wait can last almost 6 seconds.
    while (m_pending && clock.WholeSecondsSince(start) <= 5) {
        clock.WaitUntil(clock.Now() + std::chrono::milliseconds(kQueueWaitStepMs),
                        [this] { return !m_pending; });
        ui.Pump();
    }
    // The command already pending is left as it is; this one is dropped.
    if (m_pending)
        return false;
    {
        // Set together under the lock that SendPending reads m_command with, so the worker never
        // takes a half-set command.
        std::lock_guard lock(m_commandLock);
        m_command = command;
        m_pending = true;
    }
    // Ends a Pause(..., true) on the worker, so the command goes out at once.
    clock.Notify();
    return true;
}

StatusSnapshot StatusWorker::Snapshot() const {
    std::lock_guard lock(m_dataLock);
    return m_data;
}

// Every write to m_data goes through here, so Snapshot never copies a half-made change.
template <class Change> void StatusWorker::Publish(Change change) {
    std::lock_guard lock(m_dataLock);
    change(m_data);
}

void StatusWorker::PostMessage(int code, int value) {
    if (m_post)
        m_post({code, value});
    // Wakes any wait on the clock so its predicate is tested again.
    m_ws.CommPort.Clock->Notify();
}

bool StatusWorker::Stopping() const {
    // Set by Stop or the destructor, or by the application closing.
    return m_stop || m_ws.AppClosing;
}

AtLink StatusWorker::WorkerLink(Ui& silent) {
    // The silent UI means nothing the worker does is shown.
    AtLink link(m_ws, silent, m_ws.CommPort, kDeviceTypeI);
    // Leaving the page stops a read in progress too, not only the next one.
    link.interrupted = [this] { return Stopping(); };
    return link;
}

bool StatusWorker::PortLost(const AtLink& link) const {
    // Either the link itself saw the port fail, or the port's device node is gone.
    return link.comm.Lost || m_ws.PortNodeGone;
}

void StatusWorker::AwaitPort() {
    CommClose(m_ws.CommPort);
    // Whatever was identified before the loss is identified again once the port is back.
    m_identify = true;
    // Said once per loss; the picture stays until the port is back.
    if (!m_portLostTold) {
        m_portLostTold = true;
        PostMessage(StatusPortLost, 1);
        PostMessage(StatusPicture, PictureNoController);
    }
    Clock& clock = *m_ws.CommPort.Clock;
    // Snapshot of the return counter. If the port comes back (say from 3 to 4) while its node
    // exists, the wait ends before its 2 seconds.
    const unsigned returns = m_ws.PortReturns;
    clock.WaitUntil(clock.Now() + std::chrono::milliseconds(kPortRetryMs), [this, returns] {
        return Stopping() || (m_ws.PortReturns != returns && !m_ws.PortNodeGone);
    });
}

void StatusWorker::Pause(int ms, bool orCommand) {
    Clock& clock = *m_ws.CommPort.Clock;
    // A port that comes back ends the pause too: the controller is identified at once.
    const unsigned returns = m_ws.PortReturns;
    clock.WaitUntil(clock.Now() + std::chrono::milliseconds(ms), [this, orCommand, returns] {
        return Stopping() || (orCommand && m_pending) || m_ws.PortNodeGone || m_ws.PortReturns != returns;
    });
}

void StatusWorker::Run() {
    while (!Stopping()) {
        try {
            // When the node stays gone, continue goes back here, so the worker waits in 2-second
            // rounds until it returns or a stop is asked.
            if (m_ws.CommPort.Lost || m_ws.PortNodeGone) {
                AwaitPort();
                if (m_ws.PortNodeGone || Stopping())
                    continue;
            }
            Cycle();
        } catch (const std::exception&) {
            PostMessage(StatusException, 0);
        }
    }
    // Cleared before the notify, so WaitForEnd's predicate finds it false when it wakes.
    m_running = false;
    m_ws.CommPort.Clock->Notify();
}

void StatusWorker::Cycle() {
    PostMessage(StatusActivity, 2);
    bool good = true;
    if (m_identify) {
        good = Identify();
        if (Stopping())
            return;
    }
    if (m_pending) {
        // SendPending is on the left of &&, so the command is sent even when identification
        // failed.
        good = SendPending() && good;
        if (Stopping())
            return;
    }
    if (good) {
        Query();
    } else if (!m_identify) {
        PostMessage(StatusPicture, PictureQueryFailed);
        Pause(kFailedQueryPauseMs, true);
    }
}

bool StatusWorker::Identify() {
    // Clears the previous controller's values, so they never mix with a new one's.
    Publish([](StatusSnapshot& d) {
        d.Status = {};
        d.Inputs = {};
        d.Outputs = {};
    });
    SilentUi silent;
    AtLink link = WorkerLink(silent);
    const bool opened = AtEnsureOpen(link);
    const auto sim = opened ? ControllerSimState(link) : std::nullopt;
    // Closed before the outcome is judged.
    CommClose(m_ws.CommPort);
    if (PortLost(link) || !opened) {
        AwaitPort();
        return false;
    }
    if (m_portLostTold) {
        m_portLostTold = false;
        PostMessage(StatusPortLost, 0);
    }
    // Ready only when the SIM state was read and its not-ready bit is clear.
    const bool ready = sim && !BitTest(*sim, kSimNotReadyBit);
    if (!ready) {
        // Answered with the SIM waiting for its PIN, or not at all.
        const bool locked = sim && BitTest(*sim, kSimWaitsForPinBit);
        // No answer gives NoCable. An answer with the PIN bit gives SimLocked. Any other not-ready
        // answer gives Busy.
        m_ws.Connection.Report(locked ? ConnectionState::SimLocked
                               : sim  ? ConnectionState::Busy
                                      : ConnectionState::NoCable,
                               CommDevicePath(m_ws.CommPort));
        PostMessage(StatusPicture, PictureNoController);
        // The 5-second wait is not cut short by a queued command.
        Pause(5000, false);
        return false;
    }
    std::string firmware;
    // When the version read fails, the text is still published and StatusFirmware is posted with
    // 1. The stop flag then ends the worker after this cycle; returning true keeps Cycle from
    // posting QueryFailed.
    if (!BoardVersion(link, firmware, false)) {
        Publish([&](StatusSnapshot& d) { d.Status.FirmwareText = firmware; });
        PostMessage(StatusFirmware, 1);
        m_stop = true;
        return true;
    }
    Publish([&](StatusSnapshot& d) { d.Status.FirmwareText = firmware; });
    PostMessage(StatusFirmware, 0);
    ModuleInfo info;
    // A module that does not identify still lets identification end; only StatusModule 1 is posted
    // and no timers are read.
    if (ModuleIdentify(link, info, true, false)) {
        Publish([&](StatusSnapshot& d) { d.Module = info; });
        PostMessage(StatusModule, 0);
        const BoardTimers timers = ReadBoardTimers(link);
        Publish([&](StatusSnapshot& d) {
            d.Status.SmsMinutes = timers.SmsMinutes;
            d.Status.ReportMinutes = timers.ReportMinutes;
        });
        PostMessage(StatusTimers, 0);
    } else {
        PostMessage(StatusModule, 1);
    }
    // Cleared only once the controller has answered, so every failure above retries on the next
    // cycle.
    m_identify = false;
    return true;
}

bool StatusWorker::SendPending() {
    std::uint8_t command = 0;
    {
        std::lock_guard lock(m_commandLock);
        // Copied under the lock. m_pending stays true until the exchange ends, so QueueCommand
        // keeps waiting meanwhile.
        command = m_command;
    }
    SilentUi silent;
    AtLink link = WorkerLink(silent);
    bool accepted = false;
    // The reset goes out as a raw byte after the board's greeting. Any other command goes as
    // one-character text, e.g. byte 0x32 as "2".
    if (command == kBoardResetWarnings) {
        if (BoardGreets(link)) {
            AtSendByte(link, command);
            BoardBuffer buffer{};
            accepted = AtReadBytes(link, buffer, 3, true) && BoardBytesToText(buffer, 0, 3) != "ERR";
        }
    } else {
        const char text[2] = {char(command), 0};
        accepted = BoardQuery(link, text).has_value();
    }
    // Cleared whether or not the board accepted; a refused command is not sent again.
    m_pending = false;
    m_ws.CommPort.Clock->Notify();
    return accepted;
}

void StatusWorker::Query() {
    SilentUi silent;
    AtLink link = WorkerLink(silent);
    // The state before this round, compared afterwards so only changes are posted.
    const StatusSnapshot before = Snapshot();
    const auto status = BoardQuery(link, "7");
    if (PortLost(link))
        return;
    if (!status) {
        PostMessage(StatusPicture, PictureQueryFailed);
        Pause(kFailedQueryPauseMs, true);
        return;
    }
    // Starts from the previous status so the firmware text and timers carry over.
    Tag_StatoDispositivo now = before.Status;
    now.SignalLevel = (*status)[0];
    now.WarningBits = (*status)[1];
    now.SupplyLevel = (*status)[2];
    Publish([&](StatusSnapshot& d) { d.Status = now; });
    // Posted only when a field differs from before.
    if (now != before.Status)
        PostMessage(StatusWarnings, 0);
    if (Stopping())
        return;
    // A warning byte of 0x20 matches the mask (0x20 & 0x70 = 0x20) and means busy; 0x08 does not.
    if (now.WarningBits & kBusyWarnings) {
        PostMessage(StatusPicture, PictureBusy);
        m_ws.Connection.Report(ConnectionState::Busy, CommDevicePath(m_ws.CommPort));
        Pause(10000, true);
        return;
    }
    const auto inputs = BoardQuery(link, "8");
    if (inputs) {
        // The first byte holds two fields, low nibble first: 0xA3 gives 3 and 10. The second byte
        // is taken whole.
        const StatusInputs in{std::uint8_t((*inputs)[0] & 0x0F), std::uint8_t((*inputs)[0] >> 4),
                              (*inputs)[1]};
        Publish([&](StatusSnapshot& d) { d.Inputs = in; });
        if (in != before.Inputs)
            PostMessage(StatusInputsChanged, 0);
    }
    if (Stopping())
        return;
    // A failed outputs read keeps the previous outputs and gives the QueryFailed picture below.
    const auto outputs = BoardQuery(link, ":");
    if (outputs) {
        StatusOutputs out = before.Outputs;
        out.OutputStateBits = (*outputs)[0];
        out.OutputPolarityBits = (*outputs)[1];
        out.OutputTimedBits = (*outputs)[2];
        // The on times come with the inputs ("8") and "9"; a miss there leaves them as they were.
        if (const auto first = BoardQuery(link, "8"))
            out.OnTime[0] = (*first)[2];
        // The three bytes of "9" fill the on times after the first.
        if (const auto others = BoardQuery(link, "9"))
            std::copy(others->begin(), others->end(), out.OnTime.begin() + 1);
        Publish([&](StatusSnapshot& d) { d.Outputs = out; });
        if (out != before.Outputs)
            PostMessage(StatusOutputsChanged, 0);
    }
    if (PortLost(link))
        return;
    // The status answered, so Connected is reported even when inputs or outputs failed.
    PostMessage(StatusPicture, inputs && outputs ? PictureAnswered : PictureQueryFailed);
    m_ws.Connection.Report(ConnectionState::Connected, CommDevicePath(m_ws.CommPort));
    // A queued command ends the pause too, so a click is answered at once.
    Pause(5000, true);
}
