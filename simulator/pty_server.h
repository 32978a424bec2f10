#pragma once
#include "simulator/communicator.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace sim {

// Serves a communicator on a pseudo-terminal in real time: the client opens the
// terminal's device path like a serial port.
class PtyServer {
public:
    explicit PtyServer(std::shared_ptr<Communicator> communicator);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal; false with a reason when the system refuses.
    bool Open(std::string& error);
    const std::string& DevicePath() const { return m_path; }

    // Serves on the calling thread until Stop() (from another thread or a signal handler).
    void Serve();
    // Serves on a thread of its own.
    void Start();
    // Safe from a signal handler.
    void Stop();

private:
    std::shared_ptr<Communicator> m_sim;
    int m_master = -1;
    int m_slave = -1; // kept open so the terminal survives the client closing it
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::string m_path;
    std::thread m_thread;
};

} // namespace sim
