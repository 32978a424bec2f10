#include "simulator/controller.h"

#include <algorithm>

namespace sim {
namespace {

constexpr unsigned char kEnterUpload = 204;
constexpr unsigned char kEnterPassThrough = 195;
constexpr unsigned char kResetWarnings = 198;
constexpr unsigned char kLeave = 255;
constexpr unsigned char kAccepted = 254;
// Warnings 5 to 7 mean the communicator is busy with an alarm call.
constexpr std::uint8_t kBusyWarnings = 0x70;

} // namespace

Controller::Controller(ControllerState& state, GsmModule& module, const Faults& faults, OutputQueue& out,
                       std::string firmware, Stats& stats)
    : m_state(state), m_module(module), m_faults(faults), m_out(out), m_firmware(std::move(firmware)),
      m_stats(stats) {}

void Controller::Answer(std::string_view bytes, Time now) {
    m_stats.answering += kControllerAnswerTime;
    ++m_stats.answers;
    m_out.Emit(now + kControllerAnswerTime, bytes);
}

std::uint8_t Controller::ServiceByte(Time now) const {
    // The two low bits are worked out from the module on every call; whatever the stored
    // serviceBits hold there is discarded.
    std::uint8_t b = m_state.serviceBits & 0xFC;
    if (m_module.SimLocked())
        b |= 0x03; // waiting for the PIN, so not ready either
    else if (m_module.SimBusy(now))
        b |= 0x02;
    return b;
}

std::uint8_t Controller::SignalLevel() const {
    // Above 24 the module is on the network; the controller scales the module's RSSI.
    if (!m_module.Registered() || m_module.Rssi() == 99)
        return 10;
    // Example: RSSI 10 gives 25 + 70 = 95, and RSSI 31 gives 242; the min keeps the result within
    // a byte. An unregistered module or RSSI 99 gives 10, below the on-network threshold.
    return std::uint8_t(std::min(255, 25 + m_module.Rssi() * 7));
}

void Controller::Reply3(std::uint8_t a, std::uint8_t b, std::uint8_t c, Time now) {
    // The checksum is the sum modulo 256: 200, 100, 10 gives 310, sent as 54.
    const char bytes[4] = {char(a), char(b), char(c), char(std::uint8_t(a + b + c))};
    Answer(std::string_view(bytes, 4), now);
}

// The timer counts travel as four bytes, least significant first, with no checksum.
void Controller::ReplyCount(std::int32_t minutes, Time now) {
    // A zero or negative count is answered "ERR" instead of a count.
    if (minutes <= 0) {
        ReplyText("ERR", now);
        return;
    }
    const auto v = std::uint32_t(minutes);
    // Example: 1500 minutes (0x5DC) goes out as DC 05 00 00.
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                           char((v >> 24) & 0xFF)};
    Answer(std::string_view(bytes, 4), now);
}

void Controller::Receive(unsigned char byte, Time now) {
    if (m_faults.silent)
        return;
    if (m_state.passThrough) {
        // In pass-through only 255 is caught; every other byte, '?' included, goes to the module.
        // Leaving is confirmed with a single 255.
        if (byte == kLeave) {
            m_state.passThrough = false;
            const char leave = char(kLeave);
            Answer(std::string_view(&leave, 1), now);
        } else {
            m_module.Receive(char(byte), now);
        }
        return;
    }
    const bool armed = m_state.armed;
    // Armed lasts exactly one byte, because it is cleared before this byte is looked at. Any other
    // byte after '?' disarms and is handled as an ordinary command, and a second '?' arms again
    // through Command.
    m_state.armed = false;
    if (armed && (byte == kEnterUpload || byte == kEnterPassThrough)) {
        if (m_faults.refusePassThrough) {
            ReplyText("ERR", now);
            return;
        }
        // Both entry bytes lead into the same pass-through state.
        m_state.passThrough = true;
        const char ok = char(kAccepted);
        Answer(std::string_view(&ok, 1), now);
        return;
    }
    if (armed && byte == kResetWarnings) {
        m_state.warnings = 0;
        ReplyText("RST", now);
        return;
    }
    Command(byte, now);
}

void Controller::Command(unsigned char byte, Time now) {
    // The busy-warnings fault sets the kBusyWarnings bits on top of the stored warnings, only in
    // the reply; the state is left as it is.
    const std::uint8_t warnings = m_state.warnings | (m_faults.busyWarnings ? kBusyWarnings : 0);
    switch (byte) {
    case '?':
        m_state.armed = true;
        ReplyText("PRG", now);
        break;
    case '6': {
        // "1.10" travels as the three digits 1, 1, 0.
        std::string digits;
        // "1.10" gives "110". resize pads with zeros or cuts to three digits: "2" gives "200", and
        // "1.2.34" gives "123".
        for (char c : m_firmware)
            if (c >= '0' && c <= '9')
                digits += c;
        digits.resize(3, '0');
        ReplyText(digits.c_str(), now);
        break;
    }
    case '7':
        Reply3(SignalLevel(), warnings, m_state.supply, now);
        break;
    case '8':
        Reply3(std::uint8_t((m_state.inputLevels & 0x0F) | (m_state.inputPolarity << 4)), ServiceByte(now),
               m_state.onTime[0], now);
        break;
    case ':':
        Reply3(m_state.outputState, m_state.outputPolarity, m_state.outputTimed, now);
        break;
    case '9':
        Reply3(m_state.onTime[1], m_state.onTime[2], m_state.onTime[3], now);
        break;
    case '0':
    case '1':
    case '2':
    case '3':
        // Toggles output 0 to 3, then answers with the new output state, the same reply ':' gives.
        m_state.outputState ^= std::uint8_t(1u << (byte - '0'));
        Reply3(m_state.outputState, m_state.outputPolarity, m_state.outputTimed, now);
        break;
    case ';':
        ReplyCount(m_state.smsMinutes, now);
        break;
    case '<':
        ReplyCount(m_state.reportMinutes, now);
        break;
    default:
        break; // anything else is not a command: the controller keeps quiet
    }
}

} // namespace sim
