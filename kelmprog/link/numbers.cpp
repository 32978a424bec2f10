/*
 * Parses and formats version numbers with from_chars and to_chars, which ignore the locale, and
 * pulls quoted text out of module answers. The functions share no state.
 */
#include "link/numbers.h"

#include "common/text.h"

#include <charconv>

std::optional<double> ParseReal(std::string_view text) {
    const std::string t = TrimSpaces(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    const char* first = t.data();
    // from_chars takes a leading minus but not a plus, so a plus is skipped here: "+1.05" parses
    // as 1.05.
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value, std::chars_format::fixed);
    // Trailing text fails the whole parse: "1.05x" gives nullopt rather than 1.05.
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

// to_chars, not printf: the program runs under the user's locale, whose decimal mark may be a comma.
std::string FormatVersion(double version) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, version, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string BetweenFirstAndLastQuote(std::string_view text) {
    const auto first = text.find('"');
    const auto last = text.rfind('"');
    // With a single quote, first equals last, so the result is empty.
    if (first == std::string_view::npos || last == first)
        return {};
    return std::string(text.substr(first + 1, last - first - 1));
}

std::string BetweenFirstTwoQuotes(std::string_view text) {
    const auto first = text.find('"');
    if (first == std::string_view::npos)
        return {};
    const auto second = text.find('"', first + 1);
    if (second == std::string_view::npos)
        return {};
    return std::string(text.substr(first + 1, second - first - 1));
}
