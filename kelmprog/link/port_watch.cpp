/*
 * Polls for the watched port's device node on its own thread, timed by the link's clock. It turns
 * a disappearance or a return into LinkState: the PortNodeGone flag, the PortReturns count, a
 * Connection report and the OnBack call. Watch sets the path under the mutex, Start and Stop begin
 * and end the thread, and only that thread calls Present and Run.
 */
#include "link/port_watch.h"

#include "link/link_state.h"
#include "link/port_names.h"
#include "link/sim_device.h"
#include "link/virtual_clock.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

bool DeviceNodePresent(const std::string& path) {
    // An empty path or a simulator path counts as present, so it is never reported gone.
    if (path.empty() || IsSimulatorPath(path))
        return true;
#ifdef _WIN32
    return true; // COM ports have no node to look at
#else
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
#endif
}

PortWatch::PortWatch(LinkState& ws, Exists exists)
    : m_ws(ws), m_exists(exists ? std::move(exists) : Exists(DeviceNodePresent)) {}

PortWatch::~PortWatch() {
    Stop();
}

void PortWatch::Watch(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (path == m_path)
        return;
    m_path = path;
    // The by-id name is looked up once, here, while the adapter is still plugged in. Present can
    // later find the node through it after a replug that renumbers the kernel device.
    m_alias = IsSimulatorPath(path) ? std::string() : ByIdNameOf(path, kSerialByIdFolder);
}

void PortWatch::Start() {
    if (m_thread.joinable())
        return;
    m_stop = false;
    m_ws.CommPort.Clock->AddParticipant();
    m_thread = std::thread([this] {
        ClockParticipant participant(*m_ws.CommPort.Clock);
        Run();
    });
}

void PortWatch::Stop() {
    m_stop = true;
    // Notify wakes the wait in Run, so it checks m_stop at once instead of after the interval.
    m_ws.CommPort.Clock->Notify();
    if (m_thread.joinable())
        m_thread.join();
}

bool PortWatch::Present() {
    std::string path, alias;
    {
        std::lock_guard lock(m_mutex);
        path = m_path;
        alias = m_alias;
    }
    if (m_exists(path))
        return true;
    return !alias.empty() && m_exists(alias);
}

void PortWatch::Run() {
    Clock& clock = *m_ws.CommPort.Clock;
    // Starting as present means a node missing at the first look is reported gone.
    bool present = true;
    while (!m_stop) {
        const bool now = Present();
        // A transfer that lost the port says so itself; when the node came back before this
        // look saw it gone, that is still a return and is announced as one.
        if (now && present && m_ws.Connection.Current().State == ConnectionState::PortGone)
            present = false;
        if (now != present) {
            present = now;
            std::string path;
            {
                std::lock_guard lock(m_mutex);
                path = m_path;
            }
            if (!now) {
                m_ws.PortNodeGone = true;
                m_ws.Connection.Report(ConnectionState::PortGone, path, std::strerror(ENOENT));
            } else {
                m_ws.PortNodeGone = false;
                ++m_ws.PortReturns;
                m_ws.Connection.Report(ConnectionState::Unknown, path);
                if (OnBack)
                    OnBack();
            }
            clock.Notify();
        }
        // The wait runs on the link's clock rather than a real sleep, and its predicate ends the
        // wait early once Stop sets m_stop.
        clock.WaitUntil(clock.Now() + std::chrono::milliseconds(kIntervalMs),
                        [this] { return m_stop.load(); });
    }
}
