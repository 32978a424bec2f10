/*
 * Adapts libserialport to the CommDevice interface. OpenSerialDevice looks the path up, opens it
 * and applies the line settings through SerialPortDevice::Start. When the lookup or the open fails
 * without a settings error, it tries the path as a pseudo-terminal. Each failing library call
 * stores the library's last message in m_error, which ErrorText returns. ListSerialPorts gives the
 * library's port names for the choice list.
 */
#include "link/serial_device.h"

#include "link/comm.h"

#include <libserialport.h>

#include <cmath>

namespace {

constexpr int kWriteTimeoutMs = 2000;

// Rounds up, so a deadline 0.4 ms away gives 1 ms rather than 0; 0 comes only when the deadline
// has passed.
int RemainingMs(Clock& clock, Clock::TimePoint deadline) {
    const auto left = deadline - clock.Now();
    if (left <= Clock::Duration::zero())
        return 0;
    return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// Any letter other than O, E, M or S, including N, gives no parity.
sp_parity ParityOf(char p) {
    switch (p) {
    case 'O':
        return SP_PARITY_ODD;
    case 'E':
        return SP_PARITY_EVEN;
    case 'M':
        return SP_PARITY_MARK;
    case 'S':
        return SP_PARITY_SPACE;
    }
    return SP_PARITY_NONE;
}

char ParityLetter(sp_parity p) {
    switch (p) {
    case SP_PARITY_ODD:
        return 'O';
    case SP_PARITY_EVEN:
        return 'E';
    case SP_PARITY_MARK:
        return 'M';
    case SP_PARITY_SPACE:
        return 'S';
    case SP_PARITY_NONE:
    case SP_PARITY_INVALID:
        break;
    }
    return 'N';
}

std::string LastSpError() {
    char* message = sp_last_error_message();
    // sp_last_error_message can return null; the message is freed once it is part of the text.
    std::string text = CommErrorText(0) + " " + (message ? message : "");
    sp_free_error_message(message);
    return text;
}

class SerialPortDevice final : public CommDevice {
public:
    explicit SerialPortDevice(sp_port* port) : m_port(port) {}
    ~SerialPortDevice() override {
        if (m_open)
            sp_close(m_port);
        sp_free_port(m_port);
    }

    bool Start(const LineSettings& s, std::string& error) {
        // An open failure leaves error empty, which OpenSerialDevice takes as its cue to try a
        // pseudo-terminal.
        if (sp_open(m_port, SP_MODE_READ_WRITE) != SP_OK)
            return false;
        m_open = true;
        // A baud rate of 0 leaves the port's current rate. The chain stops at the first setting
        // the library refuses.
        const bool applied = (s.BaudRate == 0 || sp_set_baudrate(m_port, s.BaudRate) == SP_OK) &&
                             sp_set_bits(m_port, s.DataBits) == SP_OK &&
                             sp_set_parity(m_port, ParityOf(s.Parity)) == SP_OK &&
                             sp_set_stopbits(m_port, s.StopBits == 2 ? 2 : 1) == SP_OK &&
                             sp_set_flowcontrol(m_port, SP_FLOWCONTROL_NONE) == SP_OK;
        if (!applied) {
            error = LastSpError();
            return false;
        }
        // Not every adapter has the modem-control lines; the link does not need them.
        sp_set_dtr(m_port, SP_DTR_OFF);
        sp_set_rts(m_port, SP_RTS_OFF);
        return true;
    }

    int InQueue() override { return Checked(sp_input_waiting(m_port)); }
    int Read(char* buffer, int count) override {
        return Checked(sp_nonblocking_read(m_port, buffer, size_t(count)));
    }

    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        unsigned char byte = 0;
        const int ms = RemainingMs(clock, deadline);
        // A time-out of 0 would wait for ever.
        const int got = ms == 0 ? sp_nonblocking_read(m_port, &byte, 1)
                                : sp_blocking_read(m_port, &byte, 1, unsigned(ms));
        if (Checked(got) < 0)
            return kReadFailed;
        // -1 means nothing came by the deadline; kReadFailed means the library reported an error.
        return got == 1 ? byte : -1;
    }

    bool Write(const char* data, int count) override {
        // The time limit grows by 2 ms per byte, so 100 bytes get 2200 ms.
        const int written =
            sp_blocking_write(m_port, data, size_t(count), unsigned(kWriteTimeoutMs + count * 2));
        if (written == count)
            return true;
        // A short write with no error code gets its own text rather than the library's message.
        m_error = written < 0 ? LastSpError() : CommErrorText(256);
        return false;
    }

    bool SetDtr(bool on) override { return sp_set_dtr(m_port, on ? SP_DTR_ON : SP_DTR_OFF) == SP_OK; }

    bool Close() override {
        // A failed close keeps m_open set, so the destructor tries to close again.
        if (m_open && sp_close(m_port) != SP_OK)
            return false;
        m_open = false;
        return true;
    }

    std::intptr_t NativeHandle() const override {
        int fd = -1;
        sp_get_port_handle(m_port, &fd);
        return fd < 0 ? 0 : fd;
    }

    LineSettings ReadBack() const override {
        LineSettings s;
        sp_port_config* config = nullptr;
        if (sp_new_config(&config) != SP_OK)
            return s;
        // When reading the configuration fails, the settings come back default-constructed.
        if (sp_get_config(m_port, config) == SP_OK) {
            sp_parity parity = SP_PARITY_NONE;
            int stop = 1;
            sp_get_config_baudrate(config, &s.BaudRate);
            sp_get_config_bits(config, &s.DataBits);
            sp_get_config_parity(config, &parity);
            sp_get_config_stopbits(config, &stop);
            s.Parity = ParityLetter(parity);
            s.StopBits = stop == 2 ? 2 : 0;
        }
        sp_free_config(config);
        return s;
    }

    std::string ErrorText() const override { return m_error; }

private:
    // Negative results pass through unchanged; only the error text is recorded.
    int Checked(int result) {
        if (result < 0)
            m_error = LastSpError();
        return result;
    }

    sp_port* m_port;
    bool m_open = false;
    std::string m_error;
};

} // namespace

std::unique_ptr<CommDevice> OpenSerialDevice(const std::string& path, const LineSettings& settings,
                                             std::string& error) {
    sp_port* port = nullptr;
    if (sp_get_port_by_name(path.c_str(), &port) == SP_OK) {
        auto device = std::make_unique<SerialPortDevice>(port);
        std::string settingsError;
        if (device->Start(settings, settingsError))
            return device;
        // The port opened but refused its settings, so that error is returned without trying a
        // pseudo-terminal. The device goes out of scope here, and its destructor closes and frees
        // the port.
        if (!settingsError.empty()) {
            error = settingsError;
            return nullptr;
        }
    }
    if (auto pty = OpenPseudoTerminal(path, settings, error))
        return pty;
    // Neither way opened the port, and nothing more specific was said.
    if (error.empty())
        error = kOpenFailedText;
    return nullptr;
}

std::vector<std::string> ListSerialPorts() {
    std::vector<std::string> names;
    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK)
        return names;
    // The list ends at a null entry; each name is copied into a string before the list is freed.
    for (sp_port** p = ports; *p; ++p)
        names.emplace_back(sp_get_port_name(*p));
    sp_free_port_list(ports);
    return names;
}
