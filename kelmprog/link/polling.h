#pragma once
#include "link/poll_view.h"

#include <optional>
#include <string>

struct AtLink;
struct LinkState;
class Ui;

// What StartStopPolling leaves on the main window: whether the LCD panel shows, and the
// lines it shows when the port could not be opened.
struct PollPanel {
    bool visible = false;
    std::optional<LcdView> lcd;
    // The port could not be opened: what the installer is to be told (the window shows it,
    // or at a first start offers the port dialog with it). Empty when nothing failed.
    std::string portProblem;
};

// Starts the module polling thread for variant A (after opening the port once), or stops
// it for the other type (unless atStartUp). Shows nothing itself.
PollPanel StartStopPolling(LinkState& ws, Ui& ui, bool atStartUp);
// Ends the thread cooperatively: it finishes its current exchange and stops; the wait
// keeps the windows alive. Returns at once when no thread runs.
void StopPolling(LinkState& ws, Ui& ui);

// The port-borrowing handshake. SuspendPolling asks the thread to let go of the port,
// waits up to about 5 seconds for its answer (pumping the windows), and then takes the
// port: if the thread did not answer in time the command waits for its cycle to end,
// so the port is never used by both. ResumePolling gives the port back.
void SuspendPolling(LinkState& ws, Ui& ui);
void ResumePolling(LinkState& ws);

bool PollingRunning(const LinkState& ws);

// The main window's handler of the poll notification: the LCD view of the last cycle's
// result; sets ModuleReady.
LcdView OnPollMessage(LinkState& ws);

// The signal and operator queries of a polling cycle ("at+csq", "at+cops?"), their
// echoes passed over; Status 0 when both answered, else 2.
PollResult ReadSignalAndOperator(AtLink& link, const std::function<bool()>& stop);

// Copies of the thread's results, taken under its lock.
PollResult LastPollResult(const LinkState& ws);
ModuleInfo PolledModuleInfo(const LinkState& ws);
