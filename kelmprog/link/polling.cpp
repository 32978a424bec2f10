#include "link/polling.h"

#include "base/texts.h"
#include "link/at_transport.h"
#include "link/link_state.h"
#include "link/module_queries.h"
#include "link/numbers.h"
#include "link/port_problem.h"
#include "link/virtual_clock.h"

#include <thread>

namespace {

constexpr auto kPumpSlice = std::chrono::milliseconds(100);
// How long a thread without its port waits before it tries the port again by itself.
constexpr int kPortRetryMs = 2000;

bool Stopping(const LinkState& ws) {
    return ws.AppClosing || !ws.Polling.PollRun;
}

void SetFlag(LinkState& ws, std::atomic<bool>& flag, bool value) {
    flag = value;
    ws.CommPort.Clock->Notify();
}

// Reads lines until one names the query, passing over its echo: the line answering it.
std::string QueryLine(AtLink& link, const char* command, const char* word) {
    AtSend(link, command);
    link.Wait(300);
    return AtReadAnswer(link, command, 5,
                        [word](const std::string& line) { return ContainsNoCase(line, word); });
}

bool HasOperatorName(const std::string& operatorLine) {
    return !BetweenFirstTwoQuotes(operatorLine).empty();
}

// "AT+CPIN?" answered "SIM PIN".
bool SimWaitsForPin(AtLink& link) {
    std::string answer;
    return AtQuery(link, "AT+CPIN?", answer) && ContainsNoCase(answer, "SIM PIN");
}

} // namespace

// The polling thread. It holds the port lock for each cycle and lets go of it between
// cycles, where it also honours a suspension request.
class PollWorker {
public:
    explicit PollWorker(LinkState& ws) : m_ws(ws), m_link(ws, m_ui, ws.CommPort, kDeviceTypeA) {
        // A command asking for the port has it at once: the cycle is dropped, even in the
        // middle of a read, and the next one starts afresh.
        m_link.interrupted = [this] { return CutShort(); };
        ws.CommPort.Clock->AddParticipant();
        m_thread = std::thread([this] { Run(); });
    }

    ~PollWorker() {
        auto& p = m_ws.Polling;
        p.PollRun = false;
        Clock& clock = *m_ws.CommPort.Clock;
        clock.Notify();
        clock.WaitUntil(Clock::Never, [&p] { return p.PollEnded.load(); });
        m_thread.join();
    }

private:
    void Run() {
        ClockParticipant participant(*m_ws.CommPort.Clock);
        Loop();
        auto& p = m_ws.Polling;
        if (p.PollRun)
            m_link.Wait(1000); // closing: give the port a moment before the program lets go of it
        SetFlag(m_ws, p.PollEnded, true);
    }

    void Loop() {
        auto& p = m_ws.Polling;
        Clock& clock = *m_ws.CommPort.Clock;
        for (;;) {
            if (!p.PollRun) {
                m_link.Wait(2000);
                return;
            }
            if (p.PollSuspend) {
                if (Stopping(m_ws))
                    return;
                SetFlag(m_ws, p.PollSuspended, true);
                // Idle without touching the port until the borrower is done.
                clock.WaitUntil(Clock::Never, [this, &p] { return !p.PollSuspend || Stopping(m_ws); });
                continue;
            }
            p.PollSuspended = false;
            if (Stopping(m_ws))
                return;
            // A borrower that did not get our answer in time may hold the port: wait for it,
            // or for a new request, which the top of the loop honours.
            if (!p.PortInUse.LockUntil(clock, clock.Now() + std::chrono::milliseconds(500)))
                continue;
            const After after = Cycle();
            p.PortInUse.Unlock(clock);
            if (after == After::Leave)
                return;
            if (after == After::Post && p.OnPollMessage)
                p.OnPollMessage();
            if (after == After::AwaitPort)
                AwaitPort();
        }
    }

    enum class After { Post, Next, Leave, AwaitPort };

    bool CutShort() const { return Stopping(m_ws) || m_ws.Polling.PollSuspend; }

    // The port could not be opened, or was lost in the cycle: the LCD says so once, and the
    // thread waits for the port instead of ending, so a replugged adapter is polled again
    // (its identity read anew) without a restart. It tries the port again when the watch
    // sees the node return, or every few seconds without one; it never spins.
    void AwaitPort() {
        auto& p = m_ws.Polling;
        p.ModuleIdentityNeeded = true;
        bool told = false;
        {
            std::lock_guard lock(p.DataMutex);
            told = p.Result.PortLost;
            p.Result = PollResult{};
            p.Result.PortLost = true;
        }
        if (!told && p.OnPollMessage)
            p.OnPollMessage();
        Clock& clock = *m_ws.CommPort.Clock;
        const unsigned returns = m_ws.PortReturns;
        clock.WaitUntil(clock.Now() + std::chrono::milliseconds(kPortRetryMs), [this, &p, returns] {
            return CutShort() || (m_ws.PortReturns != returns && !m_ws.PortNodeGone) || !p.PollRun;
        });
    }

    After Cycle() {
        auto& p = m_ws.Polling;
        if (m_ws.PortNodeGone || !AtEnsureOpen(m_link))
            return After::AwaitPort;
        PollResult result;
        const bool quiet = AtWaitQuiet(m_link);
        if (CutShort())
            return Close(false);
        if (m_ws.CommPort.Lost)
            return Lost();
        if (!quiet) {
            result.Status = 1;
        } else {
            const auto cutShort = [this] { return CutShort(); };
            if (p.ModuleIdentityNeeded) {
                ModuleInfo info;
                if (!ReadModuleIdentityA(m_link, info, cutShort))
                    return m_ws.CommPort.Lost ? Lost() : Close(false);
                {
                    std::lock_guard lock(p.DataMutex);
                    p.Module = info;
                }
                if (!info[0].empty() && !info[4].empty())
                    p.ModuleIdentityNeeded = false;
            }
            result = ReadSignalAndOperator(m_link, cutShort);
            if (CutShort())
                return Close(false);
            if (m_ws.CommPort.Lost)
                return Lost();
            if (result.Status == 2)
                p.ModuleIdentityNeeded = true;
            // Signal without an operator: a SIM waiting for its PIN does that.
            if (result.Status == 0 && !HasOperatorName(result.OperatorLine))
                result.SimLocked = SimWaitsForPin(m_link);
        }
        ReportState(result);
        {
            std::lock_guard lock(p.DataMutex);
            p.Result = result;
        }
        return Close(true);
    }

    After Lost() {
        CommClose(m_ws.CommPort);
        return Stopping(m_ws) ? After::Leave : After::AwaitPort;
    }

    void ReportState(const PollResult& result) {
        ConnectionState state = ConnectionState::Connected;
        if (result.SimLocked)
            state = ConnectionState::SimLocked;
        else if (result.Status == 1)
            state = ConnectionState::Busy;
        else if (result.Status == 2)
            state = ConnectionState::NoCable;
        m_ws.Connection.Report(state, CommDevicePath(m_ws.CommPort));
    }

    // A cycle cut short for a command that wants the port posts nothing: its result is not
    // the module's state. The loop's top then hands the port over.
    After Close(bool complete) {
        CommClose(m_ws.CommPort);
        if (Stopping(m_ws))
            return After::Leave;
        return complete ? After::Post : After::Next;
    }

    LinkState& m_ws;
    SilentUi m_ui; // a worker thread never opens a window; a lost port is reported in the result
    AtLink m_link;
    std::thread m_thread;
};

namespace {

// Waits on the main thread until ready() or the limit, keeping the windows alive.
bool PumpUntil(LinkState& ws, Ui& ui, Clock::Duration limit, const std::function<bool()>& ready,
               Clock::Duration slice = kPumpSlice) {
    Clock& clock = *ws.CommPort.Clock;
    const auto start = clock.Now();
    while (!ready()) {
        if (clock.Now() - start > limit)
            return false;
        ui.Pump();
        clock.WaitUntil(clock.Now() + slice, ready);
    }
    return true;
}

} // namespace

PollResult ReadSignalAndOperator(AtLink& link, const std::function<bool()>& stop) {
    PollResult result;
    result.SignalLine = QueryLine(link, "at+csq", "csq");
    if (stop())
        return result;
    link.Wait(100);
    result.OperatorLine = QueryLine(link, "at+cops?", "cops");
    result.Status = (!result.SignalLine.empty() && !result.OperatorLine.empty()) ? 0 : 2;
    return result;
}

bool PollingRunning(const LinkState& ws) {
    return ws.Polling.PollThread && !ws.Polling.PollEnded;
}

PollPanel StartStopPolling(LinkState& ws, Ui& ui, bool atStartUp) {
    BusyCursor busy(ui);
    PollPanel panel;
    if (ws.CurrentCustomer.TipoCentrale != kDeviceTypeA) {
        if (!atStartUp)
            StopPolling(ws, ui);
        return panel;
    }
    panel.visible = true;
    if (PollingRunning(ws))
        return panel;
    SilentUi silent;
    AtLink link(ws, silent);
    // A port that is not there yet (an adapter plugged in later) is waited for by the
    // thread, which polls as soon as it opens.
    if (!AtEnsureOpen(link)) {
        LcdView lcd;
        lcd.line1 = ws.Text(Texts::LcdPortClosed1);
        lcd.line2 = ws.Text(Texts::LcdPortClosed2);
        panel.lcd = lcd;
        panel.portProblem = OpenFailureText(ws, ws.CommPort);
    }
    CommClose(ws.CommPort);
    StopPolling(ws, ui); // an ended thread is joined before a new one starts
    auto& p = ws.Polling;
    p.PollRun = true;
    p.PollEnded = false;
    p.PollSuspend = false;
    p.PollSuspended = false;
    {
        std::lock_guard lock(p.DataMutex);
        // What the LCD shows already: the thread does not say it a second time.
        p.Result.PortLost = !panel.portProblem.empty();
    }
    p.PollThread = std::make_shared<PollWorker>(ws);
    return panel;
}

void StopPolling(LinkState& ws, Ui& ui) {
    auto& p = ws.Polling;
    SetFlag(ws, p.PollRun, false);
    if (!p.PollThread)
        return;
    // The thread ends after its current exchange (every read is bounded); the first ten
    // seconds of the wait keep the windows alive, the rest is the join.
    PumpUntil(ws, ui, std::chrono::seconds(10), [&p] { return p.PollEnded.load(); });
    PumpUntil(ws, ui, Clock::Duration::max() / 2, [&p] { return p.PollEnded.load(); });
    p.PollThread.reset();
    p.PollThread = nullptr;
}

void SuspendPolling(LinkState& ws, Ui& ui) {
    auto& p = ws.Polling;
    if (p.Borrowed)
        return;
    Clock& clock = *ws.CommPort.Clock;
    if (PollingRunning(ws)) {
        SetFlag(ws, p.PollSuspend, true);
        PumpUntil(
            ws, ui, std::chrono::seconds(6) - std::chrono::milliseconds(1),
            [&p] { return p.PollSuspended.load(); }, std::chrono::milliseconds(500));
    }
    while (!p.PortInUse.LockUntil(clock, clock.Now() + std::chrono::milliseconds(500)))
        ui.Pump();
    p.Borrowed = true;
}

void ResumePolling(LinkState& ws) {
    auto& p = ws.Polling;
    if (!p.Borrowed)
        return;
    p.Borrowed = false;
    p.PortInUse.Unlock(*ws.CommPort.Clock);
    SetFlag(ws, p.PollSuspend, false);
}

LcdView OnPollMessage(LinkState& ws) {
    const PollResult result = LastPollResult(ws);
    LcdView view = PollMessageView(
        result, [&ws](int n) { return ws.Text(n); }, ws.Paths.BitmapDir);
    ws.ModuleReady = view.moduleReady;
    return view;
}

PollResult LastPollResult(const LinkState& ws) {
    std::lock_guard lock(ws.Polling.DataMutex);
    return ws.Polling.Result;
}

ModuleInfo PolledModuleInfo(const LinkState& ws) {
    std::lock_guard lock(ws.Polling.DataMutex);
    return ws.Polling.Module;
}
