#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct LinkState;

// Watches the port's device node while the window runs. An adapter pulled out while
// nothing talks to it is noticed within a second, and every exchange then running gives
// up at its next step instead of waiting out its time limits; the node's return is
// noticed too, so the port is opened again without a restart. It never touches the port
// itself: it only looks whether the node (or the adapter's /dev/serial/by-id/ name,
// which survives a replug that renumbers it) is there.
class PortWatch {
public:
    // Whether a device node is there; a test can answer it for a fake device.
    using Exists = std::function<bool(const std::string& path)>;

    explicit PortWatch(LinkState& ws, Exists exists = {});
    ~PortWatch();
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    // The port to watch (the path the port record opens); the simulator's need no watch.
    void Watch(const std::string& path);
    void Start();
    void Stop();

    // Called on the watch's thread when the node came back after it was gone.
    std::function<void()> OnBack;

    // How often the node is looked at.
    static constexpr int kIntervalMs = 500;

private:
    void Run();
    bool Present();

    LinkState& m_ws;
    Exists m_exists;
    std::mutex m_mutex;
    std::string m_path;  // guarded by m_mutex
    std::string m_alias; // the by-id name of the adapter last seen there; guarded by m_mutex
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A device node is there (links followed). Paths of the built-in simulator always are.
bool DeviceNodePresent(const std::string& path);
