#pragma once
#include "link/module_info.h"
#include "link/port_lock.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class PollWorker;

// The module polling thread's state as the program holds it. Flags are written by one
// side and read by the other; the results are handed over under DataMutex.
struct PollState {
    // Null until a thread has been started; kept (ended) afterwards.
    std::shared_ptr<PollWorker> PollThread;
    std::atomic<bool> PollRun{false};
    std::atomic<bool> PollSuspend{false};
    std::atomic<bool> PollSuspended{false};
    std::atomic<bool> PollEnded{false};
    std::atomic<bool> ModuleIdentityNeeded{true};

    // Held by the thread for each cycle and by a command that borrowed the port.
    PortLock PortInUse;
    bool Borrowed = false; // main thread only

    // Called on the polling thread after each cycle. Set it before the thread starts;
    // the GUI queues a call into the main window (the handler then runs OnPollMessage).
    std::function<void()> OnPollMessage;

    mutable std::mutex DataMutex;
    ModuleInfo Module; // guarded by DataMutex
    PollResult Result; // guarded by DataMutex
};
