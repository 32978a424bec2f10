#pragma once
#include "base/app_state.h"
#include "link/comm.h"
#include "link/connection.h"
#include "link/poll_state.h"

#include <atomic>

// What the device link holds for the program's whole run: the serial port, the module
// polling thread and the flags that keep the port's users apart.
struct LinkState : virtual AppState {
    // Flags shared with the worker threads: each is written by one side only.
    std::atomic<bool> StatusPolling{false};
    std::atomic<bool> ModuleReady{false};
    std::atomic<bool> ProgressActive{false};
    // A command that talks to the communicator is running (a second one is refused).
    std::atomic<bool> CommandRunning{false};

    // What the window shows of the link; every worker reports what it met.
    ConnectionTracker Connection;
    // The port's device node is gone (set and cleared by the port watch): every exchange
    // gives up at its next step. PortReturns counts the node's returns, so a worker waiting
    // for the port sees one even when it missed the moment.
    std::atomic<bool> PortNodeGone{false};
    std::atomic<unsigned> PortReturns{0};

    // The serial port and the module polling thread. The thread uses the port and the
    // flags above, so Polling (which ends it) comes after them.
    TComm CommPort;
    PollState Polling;

protected:
    ~LinkState() = default;
};
