/*
 * Parses the module's answer to "AT+CPBR=?" by moving one cursor past digits, blanks and expected
 * marks. It also sends that query, first selecting the memory when one is given. A break anywhere
 * in the range yields nullopt, while the two lengths may be missing.
 */
#include "link/phone_book_limits.h"

#include "common/text.h"
#include "link/at_transport.h"

namespace {

constexpr std::string_view kPrefix = "+CPBR:";

// Digits at `at`, moving past them; nullopt when none.
std::optional<int> Number(std::string_view text, std::size_t& at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // More than six digits is refused, which keeps the value well inside an int: "1234567" yields
    // nullopt.
    if (end == at || end - at > 6)
        return std::nullopt;
    const auto value = ParseInt(text.substr(at, end - at));
    at = end;
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
}

bool Take(std::string_view text, std::size_t& at, char c) {
    SkipBlanks(text, at);
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    SkipBlanks(text, at);
    return true;
}

// Variant I commands carry their own carriage return (AtSend adds it only for variant A).
std::string Command(const AtLink& link, std::string text) {
    return link.IsVariantI() ? text + "\r" : text;
}

} // namespace

std::optional<PhoneBookLimits> ParsePhoneBookLimits(std::string_view line) {
    if (!StartsWithNoCase(line, kPrefix))
        return std::nullopt;
    std::size_t at = kPrefix.size();
    PhoneBookLimits limits;
    // The opening parenthesis is optional, but once it is taken the closing one must follow the
    // range.
    const bool parenthesis = Take(line, at, '(');
    const auto first = Number(line, at);
    if (!first || !Take(line, at, '-'))
        return std::nullopt;
    const auto last = Number(line, at);
    // A reversed range such as "(100-1)" is rejected.
    if (!last || *last < *first || (parenthesis && !Take(line, at, ')')))
        return std::nullopt;
    limits.First = *first;
    limits.Last = *last;
    SkipBlanks(line, at);
    // Nothing after the range leaves both lengths at 0, meaning the module did not say.
    if (at == line.size())
        return limits;
    if (!Take(line, at, ','))
        return std::nullopt;
    // Either length may be left empty ("(1-100),,14").
    if (const auto numberLength = Number(line, at))
        limits.NumberLength = *numberLength;
    // Without a second comma TextLength stays 0. Text after the last length is not checked.
    if (Take(line, at, ','))
        if (const auto textLength = Number(line, at))
            limits.TextLength = *textLength;
    return limits;
}

std::optional<PhoneBookLimits> QueryPhoneBookLimits(AtLink& link, const char* memory) {
    if (memory) {
        const std::string select = Command(link, std::string("AT+CPBS=\"") + memory + "\"");
        if (!AtCommand(link, select))
            return std::nullopt;
    }
    std::string answer;
    if (!AtQuery(link, Command(link, "AT+CPBR=?"), answer))
        return std::nullopt;
    return ParsePhoneBookLimits(TrimSpaces(answer));
}
