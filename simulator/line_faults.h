#pragma once
#include "simulator/sim_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// What a poor cable does to the bytes between the program and the communicator, once:
// a byte lost, garbled or doubled in either direction, a code the module sends on its own
// slipped in between two lines, the module's output stalling, or the line going dead.
enum class LineFaultKind { None, Drop, Flip, Duplicate, Unsolicited, Stall, HangUp };
enum class LineDirection { ToDevice, FromDevice };

struct LineFault {
    LineFaultKind kind = LineFaultKind::None;
    LineDirection direction = LineDirection::FromDevice;
    // The byte it happens at, counted from 0 in its direction from the moment the fault is
    // set. An unsolicited code goes in after the line that byte belongs to; a stall holds
    // that byte and every later one back; a hang-up ends the line before that byte.
    std::uint64_t atByte = 0;
    std::uint8_t flipMask = 0x01;        // the bits a flip inverts
    Duration stall = milliseconds(3000); // how long the output stalls
    std::string code = "RING";           // the unsolicited code slipped in

    friend bool operator==(const LineFault&, const LineFault&) = default;
};

// "to:drop@120", "from:flip@300:0x20", "from:dup@77", "from:stall@500:3000" (ms),
// "from:urc@40:+CREG: 1", "hangup@900". The direction defaults to "from". nullopt when
// the text is not such a fault.
std::optional<LineFault> ParseLineFault(std::string_view text);
// The text ParseLineFault reads back to the same fault.
std::string LineFaultText(const LineFault& fault);

// One fault of any kind at a byte below `withinBytes`, chosen by the seed alone (the same
// seed gives the same fault on every machine).
LineFault RandomLineFault(std::uint32_t seed, std::uint64_t withinBytes);

// Counts the bytes of each direction and applies the fault when its byte comes.
class LineFaultState {
public:
    void Set(const LineFault& fault);
    const LineFault& fault() const { return m_fault; }

    // A byte the program sent, as the device receives it: none, one or two bytes.
    std::string ToDevice(char c);
    // A byte the device sends, as it goes out: none, one, two, or the byte with the line of
    // an unsolicited code after it; `delay` is how much later than planned it leaves.
    std::string FromDevice(char c, Duration& delay);
    bool HungUp() const { return m_hungUp; }
    // True once the fault has happened.
    bool Happened() const { return m_happened; }

private:
    std::string Garble(char c);

    LineFault m_fault;
    std::uint64_t m_toDevice = 0;
    std::uint64_t m_fromDevice = 0;
    bool m_happened = false;
    bool m_codePending = false; // the unsolicited code waits for the end of the current line
    bool m_hungUp = false;
};

} // namespace sim
