#include "link/comm.h"
#include "link/serial_device.h"

#ifdef _WIN32

std::unique_ptr<CommDevice> OpenPseudoTerminal(const std::string&, const LineSettings&, std::string&) {
    return nullptr;
}

#else

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

int RemainingMs(Clock& clock, Clock::TimePoint deadline) {
    const auto left = deadline - clock.Now();
    if (left <= Clock::Duration::zero())
        return 0;
    return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

std::string ErrnoText() {
    return CommErrorText(0) + " " + std::strerror(errno);
}

// A pseudo-terminal opened with the same line discipline a serial port gets: raw bytes,
// 8N1, no flow control.
class TtyDevice final : public CommDevice {
public:
    explicit TtyDevice(int fd) : m_fd(fd) {}
    ~TtyDevice() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int InQueue() override {
        int n = 0;
        if (::ioctl(m_fd, FIONREAD, &n) < 0) {
            m_error = ErrnoText();
            return -1;
        }
        return n;
    }

    int Read(char* buffer, int count) override {
        const auto n = ::read(m_fd, buffer, std::size_t(count));
        if (n < 0 && errno != EAGAIN) {
            m_error = ErrnoText();
            return -1;
        }
        return n < 0 ? 0 : int(n);
    }

    // A terminal whose other end is gone reads as end of file or an error at once, and
    // polls as hung up: that is a failed device, not a silent line.
    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        for (;;) {
            unsigned char byte = 0;
            const auto n = ::read(m_fd, &byte, 1);
            if (n == 1)
                return byte;
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return Failed(n == 0 ? "the other end of the line is gone" : std::strerror(errno));
            const int ms = RemainingMs(clock, deadline);
            if (ms == 0)
                return -1;
            pollfd p{m_fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, ms);
            if (ready < 0 && errno != EINTR)
                return Failed(std::strerror(errno));
            if (ready > 0 && (p.revents & (POLLERR | POLLNVAL)))
                return Failed("the line failed");
        }
    }

    bool Write(const char* data, int count) override {
        int done = 0;
        while (done < count) {
            const auto n = ::write(m_fd, data + done, std::size_t(count - done));
            if (n > 0) {
                done += int(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN) {
                m_error = ErrnoText();
                return false;
            }
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 2000) <= 0) {
                m_error = CommErrorText(256);
                return false;
            }
        }
        return true;
    }

    bool SetDtr(bool) override { return true; } // a pseudo-terminal has no DTR line

    bool Close() override {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    std::intptr_t NativeHandle() const override { return m_fd; }

    LineSettings ReadBack() const override {
        LineSettings s;
        termios t{};
        if (::tcgetattr(m_fd, &t) == 0) {
            s.BaudRate = ::cfgetospeed(&t) == B9600 ? 9600 : 0;
            s.DataBits = (t.c_cflag & CSIZE) == CS8 ? 8 : 7;
            s.Parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 'O' : 'E') : 'N';
            s.StopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
        }
        return s;
    }

    std::string ErrorText() const override { return m_error; }

private:
    int Failed(const char* why) {
        m_error = CommErrorText(0) + " " + why;
        return kReadFailed;
    }

    int m_fd;
    std::string m_error;
};

} // namespace

std::unique_ptr<CommDevice> OpenPseudoTerminal(const std::string& path, const LineSettings&,
                                               std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    int lines = 0;
    // A terminal with modem-control lines is a real serial port: libserialport's answer stands.
    if (!::isatty(fd) || ::ioctl(fd, TIOCMGET, &lines) == 0) {
        ::close(fd);
        return nullptr;
    }
    ::ioctl(fd, TIOCEXCL); // no second user, as with a serial port
    termios t{};
    bool applied = ::tcgetattr(fd, &t) == 0;
    if (applied) {
        ::cfmakeraw(&t);
        // Speed means nothing on a pseudo-terminal; it is set so the settings read back as a port's.
        ::cfsetspeed(&t, B9600);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        applied = ::tcsetattr(fd, TCSANOW, &t) == 0;
    }
    if (!applied) {
        error = ErrnoText();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TtyDevice>(fd);
}

#endif
