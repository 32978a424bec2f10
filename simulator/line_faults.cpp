/*
 * Reads, writes and randomly picks the single line fault, then applies it byte by byte.
 * ParseLineFault and LineFaultText turn a fault into text and back through the kKindNames table.
 * RandomLineFault draws a fault from a seeded mt19937. LineFaultState counts the bytes of each
 * direction separately, starting from Set, and applies the fault when the count reaches its byte.
 * After that, m_happened switches the fault off for good, and a hang-up silences both directions.
 */
#include "simulator/line_faults.h"

#include <charconv>
#include <random>

namespace sim {
namespace {

// One table serves both reading and writing, so a name parses back to the kind it was written for.
struct KindName {
    LineFaultKind kind;
    std::string_view name;
};
constexpr KindName kKindNames[] = {
    {LineFaultKind::Drop, "drop"},   {LineFaultKind::Flip, "flip"},       {LineFaultKind::Duplicate, "dup"},
    {LineFaultKind::Stall, "stall"}, {LineFaultKind::Unsolicited, "urc"}, {LineFaultKind::HangUp, "hangup"},
};

// The codes a real module sends on its own, for faults chosen at random.
constexpr std::string_view kRandomCodes[] = {"RING", "+CREG: 1", "+CMTI: \"SM\",41", "NO CARRIER"};

// Parses the whole text as an unsigned number. It gives nullopt on empty text, on overflow or on
// any trailing character. In base 16 a 0x or 0X prefix is dropped first, so "0x20" and "20" both
// give 32.
std::optional<std::uint64_t> Number(std::string_view text, int base = 10) {
    if (base == 16 && (text.starts_with("0x") || text.starts_with("0X")))
        text.remove_prefix(2);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<LineFault> ParseLineFault(std::string_view text) {
    LineFault f;
    // Without "to:" the direction stays FromDevice; "from:" is only stripped.
    if (text.starts_with("to:")) {
        f.direction = LineDirection::ToDevice;
        text.remove_prefix(3);
    } else if (text.starts_with("from:")) {
        text.remove_prefix(5);
    }
    const auto at = text.find('@');
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = text.substr(0, at);
    // An unknown name leaves the kind at None, and the text is refused.
    for (const auto& k : kKindNames)
        if (k.name == name)
            f.kind = k.kind;
    if (f.kind == LineFaultKind::None)
        return std::nullopt;
    // Only the first colon splits, so in "urc@40:+CREG: 1" the detail is "+CREG: 1" with its own
    // colon kept. With no colon, substr(0, npos) takes all of `rest` as the byte number.
    std::string_view rest = text.substr(at + 1);
    const auto colon = rest.find(':');
    const std::string_view detail =
        colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const auto byte = Number(rest.substr(0, colon));
    if (!byte)
        return std::nullopt;
    f.atByte = *byte;
    const bool deviceSide = f.kind == LineFaultKind::Stall || f.kind == LineFaultKind::Unsolicited;
    if (deviceSide && f.direction == LineDirection::ToDevice)
        return std::nullopt; // only the module stalls or sends codes of its own
    // Without a detail the LineFault defaults stay: mask 0x01, 3000 ms, "RING".
    if (detail.empty())
        return f;
    switch (f.kind) {
    case LineFaultKind::Flip: {
        const auto mask = Number(detail, 16);
        // A zero mask is refused because it would change nothing; above 0xFF would not fit one
        // byte.
        if (!mask || *mask == 0 || *mask > 0xFF)
            return std::nullopt;
        f.flipMask = std::uint8_t(*mask);
        return f;
    }
    case LineFaultKind::Stall: {
        const auto ms = Number(detail);
        if (!ms)
            return std::nullopt;
        f.stall = milliseconds(*ms);
        return f;
    }
    case LineFaultKind::Unsolicited:
        f.code = std::string(detail);
        return f;
    // Kinds that take no detail refuse one, so "drop@5:1" is not a fault.
    case LineFaultKind::None:
    case LineFaultKind::Drop:
    case LineFaultKind::Duplicate:
    case LineFaultKind::HangUp:
        return std::nullopt;
    }
    return std::nullopt;
}

// The direction is always written out, so "hangup@900" comes back as "from:hangup@900". Example:
// mask 0x20 is written as "from:flip@300:0x20", since to_chars gives lower-case hex with no
// leading zeros.
std::string LineFaultText(const LineFault& f) {
    if (f.kind == LineFaultKind::None)
        return "none";
    std::string text = f.direction == LineDirection::ToDevice ? "to:" : "from:";
    for (const auto& k : kKindNames)
        if (k.kind == f.kind)
            text += k.name;
    text += "@" + std::to_string(f.atByte);
    char hex[8];
    switch (f.kind) {
    case LineFaultKind::Flip: {
        const auto [end, ec] = std::to_chars(hex, hex + sizeof hex, f.flipMask, 16);
        return ec == std::errc() ? text + ":0x" + std::string(hex, end) : text;
    }
    case LineFaultKind::Stall:
        // The stall is written in whole milliseconds; any fraction is cut off.
        return text + ":" + std::to_string(std::chrono::duration_cast<milliseconds>(f.stall).count());
    case LineFaultKind::Unsolicited:
        return text + ":" + f.code;
    case LineFaultKind::None:
    case LineFaultKind::Drop:
    case LineFaultKind::Duplicate:
    case LineFaultKind::HangUp:
        return text;
    }
    return text;
}

// pick(n) gives 0 to n-1, or 0 when n is 0, so within 0 puts the fault at byte 0. Drop, Flip and
// Duplicate each come 2 times in 9, the other kinds 1 in 9. The order of the pick calls fixes
// which fault a seed gives.
LineFault RandomLineFault(std::uint32_t seed, std::uint64_t withinBytes) {
    std::mt19937 random(seed);
    const auto pick = [&](std::uint64_t n) { return n == 0 ? 0 : std::uint64_t(random() % n); };
    // Byte faults are what a cable does most; the module's own oddities come less often.
    constexpr LineFaultKind kWeighted[] = {
        LineFaultKind::Drop,        LineFaultKind::Drop,      LineFaultKind::Flip,
        LineFaultKind::Flip,        LineFaultKind::Duplicate, LineFaultKind::Duplicate,
        LineFaultKind::Unsolicited, LineFaultKind::Stall,     LineFaultKind::HangUp,
    };
    LineFault f;
    f.kind = kWeighted[pick(std::size(kWeighted))];
    const bool byteFault =
        f.kind == LineFaultKind::Drop || f.kind == LineFaultKind::Flip || f.kind == LineFaultKind::Duplicate;
    // Only byte faults can go toward the device, with a chance of 1 in 3.
    f.direction = byteFault && pick(3) == 0 ? LineDirection::ToDevice : LineDirection::FromDevice;
    f.atByte = pick(withinBytes);
    // Only what the kind uses is chosen, so the fault's text names all of it.
    if (f.kind == LineFaultKind::Flip)
        f.flipMask = std::uint8_t(1u << pick(8));
    if (f.kind == LineFaultKind::Stall)
        f.stall = milliseconds(1000 + pick(4000));
    if (f.kind == LineFaultKind::Unsolicited)
        f.code = std::string(kRandomCodes[pick(std::size(kRandomCodes))]);
    return f;
}

// Resets the counters and flags too, so atByte counts from this call.
void LineFaultState::Set(const LineFault& fault) {
    *this = LineFaultState{};
    m_fault = fault;
}

// Marks the fault as happened before applying it, so it fires once. Drop loses the byte, Flip XORs
// it with the mask and Duplicate sends it twice. HangUp loses the byte and leaves the line dead.
std::string LineFaultState::Garble(char c) {
    m_happened = true;
    switch (m_fault.kind) {
    case LineFaultKind::Drop:
        return {};
    case LineFaultKind::Flip:
        return std::string(1, char(static_cast<unsigned char>(c) ^ m_fault.flipMask));
    case LineFaultKind::Duplicate:
        return std::string(2, c);
    case LineFaultKind::HangUp:
        m_hungUp = true;
        return {};
    case LineFaultKind::None:
    case LineFaultKind::Unsolicited:
    case LineFaultKind::Stall:
        break;
    }
    return std::string(1, c);
}

std::string LineFaultState::ToDevice(char c) {
    if (m_hungUp)
        return {};
    // The counter advances on every byte, even after the fault has happened, but it stops once the
    // line is hung up.
    const std::uint64_t n = m_toDevice++;
    if (m_happened || m_fault.direction != LineDirection::ToDevice || n != m_fault.atByte)
        return std::string(1, c);
    return Garble(c);
}

std::string LineFaultState::FromDevice(char c, Duration& delay) {
    // Reset on every call, so only the stalled byte reports a delay.
    delay = Duration::zero();
    if (m_hungUp)
        return {};
    const std::uint64_t n = m_fromDevice++;
    // Checked before m_happened, which is already true by the time the line's '\n' comes. Example:
    // urc@40 landing on the 'O' of "\r\nOK\r\n" sends 'O' as it is, then the '\n' followed by
    // "\r\nRING\r\n".
    if (m_codePending && c == '\n') {
        m_codePending = false;
        return std::string(1, c) + "\r\n" + m_fault.code + "\r\n";
    }
    if (m_happened || m_fault.direction != LineDirection::FromDevice || n != m_fault.atByte)
        return std::string(1, c);
    switch (m_fault.kind) {
    // The stalled byte itself goes out unchanged, only later.
    case LineFaultKind::Stall:
        m_happened = true;
        delay = m_fault.stall;
        return std::string(1, c);
    case LineFaultKind::Unsolicited:
        m_happened = true;
        if (c == '\n')
            return std::string(1, c) + "\r\n" + m_fault.code + "\r\n";
        m_codePending = true;
        return std::string(1, c);
    // The byte faults and the hang-up fall through to Garble.
    case LineFaultKind::None:
    case LineFaultKind::Drop:
    case LineFaultKind::Flip:
    case LineFaultKind::Duplicate:
    case LineFaultKind::HangUp:
        break;
    }
    return Garble(c);
}

} // namespace sim
