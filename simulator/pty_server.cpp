#include "simulator/pty_server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

PtyServer::PtyServer(std::shared_ptr<Communicator> communicator) : m_sim(std::move(communicator)) {}

PtyServer::~PtyServer() {
    Stop();
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_master, m_slave, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool PtyServer::Open(std::string& error) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_path = name;
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0 || ::pipe(m_wake) != 0) {
        error = std::string("cannot open ") + m_path + ": " + std::strerror(errno);
        return false;
    }
    // A serial line passes bytes untouched: no echo, no line editing, no CR/LF mapping.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyServer::Start() {
    m_thread = std::thread([this] { Serve(); });
}

void PtyServer::Stop() {
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const auto n = ::write(m_wake[1], &c, 1);
    }
}

void PtyServer::Serve() {
    using Clock = std::chrono::steady_clock;
    char buffer[512];
    while (!m_stop) {
        const Time now = Clock::now();
        // Hand over every byte whose time has come.
        for (std::size_t n; (n = m_sim->Take(buffer, sizeof buffer, now)) > 0;)
            for (std::size_t done = 0; done < n;) {
                const auto w = ::write(m_master, buffer + done, n - done);
                if (w <= 0)
                    break;
                done += std::size_t(w);
            }
        // A line that hung up is closed once what went before has left: the program
        // meets the end of its device, as when a cable is pulled.
        const auto next = m_sim->NextByteTime(Clock::now());
        if (m_sim->HungUp() && !next) {
            for (int* fd : {&m_slave, &m_master})
                if (*fd >= 0) {
                    ::close(*fd);
                    *fd = -1;
                }
            break;
        }
        // Sleep until the client writes, the next byte is due, or we are stopped.
        int timeout = -1;
        if (next) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
            timeout = int(std::clamp<long long>(wait, 0, 60000));
        }
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            const auto n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0)
                m_sim->Receive(std::string_view(buffer, std::size_t(n)), Clock::now());
        }
    }
}

} // namespace sim
