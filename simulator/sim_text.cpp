/*
 * ParseNumber trims spaces and needs from_chars to consume the rest, refusing negatives and
 * overflow, so " 12 " gives 12 while "", "1a" or "-3" give nullopt; UpperText passes each byte
 * through std::toupper.
 */
#include "simulator/sim_text.h"

#include <cctype>
#include <charconv>

namespace sim {

std::optional<int> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::string UpperText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace sim
