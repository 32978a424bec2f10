#pragma once
#include "exchange/status_state.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

struct AtLink;
struct ExchangeState;
class Ui;

// The variant I status monitor's worker: while the status page is open it alone uses the
// port. It identifies the controller and the module, then cycles through the status,
// inputs and outputs queries, and tells the page what changed through `post` (called on
// the worker's thread; the window queues it into its own thread and then reads
// Snapshot()). The installer's one pending command is handed over under a lock.
class StatusWorker {
public:
    using Post = std::function<void(StatusMessage)>;

    StatusWorker(ExchangeState& ws, Post post);
    ~StatusWorker();
    StatusWorker(const StatusWorker&) = delete;
    StatusWorker& operator=(const StatusWorker&) = delete;

    // Starts the thread with an identification request.
    void Start();
    // The page closes: the worker is asked to stop and waited for (the windows kept
    // alive), then the port is closed. The port is never closed under a running worker.
    void Stop(Ui& ui);
    bool Running() const { return m_running; }

    // Queues a command byte ("0".."3" switch an output, 198 resets the warnings). While
    // another command is still pending it waits up to about 5 seconds for the worker to
    // take it; false when it is still pending then (the click is dropped).
    bool QueueCommand(Ui& ui, std::uint8_t command);

    // A copy of what the worker found, taken under its lock.
    StatusSnapshot Snapshot() const;

private:
    void Run();
    void Cycle();
    bool Identify();
    bool SendPending();
    void Query();
    void PostMessage(int code, int value);
    // Waits up to `ms` unless the stop flag (or, with `orCommand`, a pending command) ends it first.
    void Pause(int ms, bool orCommand);
    // The port was lost: said once, then the worker waits for it and identifies again.
    bool PortLost(const AtLink& link) const;
    void AwaitPort();
    // The worker's own link: silent, variant I, and its reads end when it is asked to stop.
    AtLink WorkerLink(Ui& silent);
    bool Stopping() const;
    void WaitForEnd(Ui* ui);
    template <class Change> void Publish(Change change);

    ExchangeState& m_ws;
    Post m_post;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_identify{false};
    bool m_portLostTold = false; // worker thread only

    // The pending command, guarded by m_commandLock.
    mutable std::mutex m_commandLock;
    std::uint8_t m_command = 0;
    std::atomic<bool> m_pending{false};

    mutable std::mutex m_dataLock;
    StatusSnapshot m_data; // guarded by m_dataLock
};
