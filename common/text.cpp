/*
 * Byte-level helpers for text, paths and numbers, shared by both programs. Case folding touches
 * ASCII letters only. The case-insensitive functions are layered: FoldAscii under CompareNoCase,
 * which EqualsNoCase, FindNoCase, StartsWithNoCase and ContainsNoCase build on. EscapeControls and
 * ShownValue prepare outside values for display, and ShownValue cuts long values at a UTF-8
 * boundary before escaping.
 */
#include "common/text.h"

#include <charconv>

std::string TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    // For "  ab  ", first is 2 and last is 3, giving "ab". Only the space character counts, so a
    // tab at either end stays.
    return std::string(text.substr(first, last - first + 1));
}

std::string PadLeft(std::string_view text, std::size_t length, char fill) {
    std::string result(text);
    if (result.size() < length)
        result.insert(0, length - result.size(), fill);
    return result;
}

std::string PadRight(std::string_view text, std::size_t length, char fill) {
    std::string result(text);
    if (result.size() < length)
        result.append(length - result.size(), fill);
    return result;
}

std::string JoinPath(std::string_view folder, std::string_view part, char separator) {
    const bool folderEnds = !folder.empty() && folder.back() == separator;
    const bool partStarts = !part.empty() && part.front() == separator;
    std::string result(folder);
    // When both sides hold the separator, one is dropped; when neither does, one is added. "a/"
    // and "/b" give "a/b", and "a" and "b" give "a/b" too.
    if (folderEnds && partStarts)
        part.remove_prefix(1);
    else if (!folderEnds && !partStarts)
        result += separator;
    result += part;
    return result;
}

char PathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string JoinNative(std::string_view folder, std::string_view part) {
    return JoinPath(folder, part, PathSeparator());
}

std::string MenuCaptionText(std::string_view caption) {
    std::string result;
    for (char c : caption)
        if (c != '&' && c != '.')
            result += c;
    return result;
}

std::optional<int> ParseInt(std::string_view text) {
    // The "+" is removed here because from_chars accepts only a minus sign; a lone "+" leaves
    // nothing and is refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow and trailing characters both fail: "12a" and "99999999999" give nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int ParseIntOr(std::string_view text, int fallback) {
    return ParseInt(text).value_or(fallback);
}

static unsigned char FoldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Letters compare as upper case, so "_" (0x5F) sorts after every letter, and "a_" sorts
        // after "AZ".
        const unsigned char ca = FoldAscii(a[i]), cb = FoldAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

std::size_t FindNoCase(std::string_view text, std::string_view key, std::size_t from) {
    if (key.empty() || key.size() > text.size())
        return std::string_view::npos;
    // A from beyond the last possible start makes the condition fail at once, and npos is
    // returned.
    for (std::size_t i = from; i + key.size() <= text.size(); ++i)
        if (EqualsNoCase(text.substr(i, key.size()), key))
            return i;
    return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(std::string_view text, std::string_view key) {
    return FindNoCase(text, key) != std::string_view::npos;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (auto& c : result)
        c = char(FoldAscii(static_cast<unsigned char>(c)));
    return result;
}

namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

bool IsC0OrDel(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string EscapeControls(std::string_view text, bool keepLayout) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lone CR is not layout, since it could send the cursor back over what was shown; only a
        // CR directly before an LF is kept.
        const bool layout =
            c == '\n' || c == '\t' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (IsC0OrDel(c) && !(keepLayout && layout)) {
            AppendHex(out, "\\x", c, 2);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F: CSI, OSC and DCS among them, which some terminals obey too.
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[++i]), 2);
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ShownValue(std::string_view value, std::size_t limit) {
    if (value.size() <= limit)
        return EscapeControls(value, false);
    // Not inside a UTF-8 sequence: its continuation bytes are 10xxxxxx.
    std::size_t cut = limit;
    // Stepping back over continuation bytes leaves value[cut] on a lead byte, so the kept prefix
    // ends on a whole character and may hold fewer than limit bytes.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return EscapeControls(value.substr(0, cut), false) + "... (" + std::to_string(value.size()) + " bytes)";
}

std::size_t FindControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsC0OrDel(static_cast<unsigned char>(text[i])))
            return i;
    return std::string_view::npos;
}
