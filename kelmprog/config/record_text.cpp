/*
 * Small text helpers for the communicator's records and module commands: flag characters,
 * zero-padded and capped digits, cleaning of user text for a command field, and bounds-checked
 * reads that return nullopt or an empty view instead of reaching past a text's end.
 */
#include "config/record_text.h"

#include "common/text.h"

#include <algorithm>

char FlagChar(std::uint8_t flag) {
    return flag ? '1' : '0';
}

std::string MaskFlags(std::uint8_t mask) {
    std::string flags;
    // Mask 0x05 gives "10100000".
    for (int k = 0; k < 8; ++k)
        flags += FlagChar(BitTest(mask, k));
    return flags;
}

std::string CommandFieldText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (c != '"' && static_cast<unsigned char>(c) >= 0x20)
            kept += c;
    return kept;
}

std::string Digits(std::uint64_t value, std::size_t width) {
    return PadLeft(std::to_string(value), width, '0');
}

std::uint64_t CapToDigits(std::uint64_t value, std::size_t width) {
    std::uint64_t largest = 0;
    // Width 6 gives 999999, so 1234567 becomes 999999; width 0 caps everything to 0.
    for (std::size_t i = 0; i < width; ++i)
        largest = largest * 10 + 9;
    return std::min(value, largest);
}

int OneDigit(int value) {
    return std::clamp(value, 0, 9);
}

std::optional<char> CharAt(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return std::nullopt;
    return text[at];
}

std::optional<int> DigitAt(std::string_view text, std::size_t at) {
    const auto c = CharAt(text, at);
    if (!c || *c < '0' || *c > '9')
        return std::nullopt;
    return *c - '0';
}

std::optional<std::string_view> FieldAt(std::string_view text, std::size_t at, std::size_t length) {
    // The subtraction runs only once at <= size, so it cannot wrap; at == size with length 0 gives
    // an empty field.
    if (at > text.size() || text.size() - at < length)
        return std::nullopt;
    return text.substr(at, length);
}

std::string_view SubText(std::string_view text, std::size_t at, std::size_t length) {
    // At exactly the end, substr gives an empty view; only a position past it needs the guard.
    return at > text.size() ? std::string_view() : text.substr(at, length);
}

std::optional<std::uint64_t> ParseDigits(std::string_view text) {
    // Longer runs cannot come from a record field and would overflow.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}
