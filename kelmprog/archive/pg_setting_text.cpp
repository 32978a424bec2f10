#include "archive/pg_setting_text.h"

#include "common/text.h"

#include <cctype>
#include <optional>
#include <vector>

namespace {

bool IsPasswordKey(std::string_view key) {
    return EqualsNoCase(key, "password") || EqualsNoCase(key, "sslpassword");
}

bool IsUri(std::string_view text) {
    return StartsWithNoCase(text, "postgresql://") || StartsWithNoCase(text, "postgres://");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// libpq decodes %XX in every part of a URI, the keys of its parameters too.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// What a URI is made of, as far as a password can hide in it: the user part before the
// host ("user:secret@", up to the first "@" that comes before any "/"), and the
// parameters after the first "?".
struct UriText {
    std::string_view Head;     // "postgresql://" and the user, without ":secret"
    bool UserPassword = false; // a ":secret" was left out of Head
    std::string_view Middle;   // "@host:port/db"
    std::vector<std::string_view> Parameters;
};

UriText ReadUri(std::string_view uri) {
    UriText parts;
    const std::size_t authority = uri.find("://") + 3;
    const std::size_t query = uri.find('?', authority);
    const std::string_view beforeQuery = uri.substr(0, query);
    const std::size_t at = beforeQuery.find_first_of("@/", authority);
    if (at != std::string_view::npos && uri[at] == '@') {
        const std::size_t colon = beforeQuery.find(':', authority);
        parts.UserPassword = colon < at;
        parts.Head = uri.substr(0, parts.UserPassword ? colon : at);
        parts.Middle = beforeQuery.substr(at);
    } else {
        parts.Head = beforeQuery;
    }
    if (query == std::string_view::npos)
        return parts;
    std::string_view rest = uri.substr(query + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        parts.Parameters.push_back(rest.substr(0, amp));
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
    return parts;
}

bool IsPasswordParameter(std::string_view parameter) {
    return IsPasswordKey(PercentDecoded(parameter.substr(0, parameter.find('='))));
}

// One "keyword = value" of the key=value form, as libpq reads it: blanks around "=",
// a value in single quotes may hold blanks, a backslash takes the next character as it is.
struct Pair {
    std::string_view Text; // from the keyword to the end of the value
    std::string_view Keyword;
};

struct PairsText {
    std::vector<Pair> Pairs;
    // Where the text could not be read on (the keyword there, if any); npos when it all was.
    std::size_t StoppedAt = std::string_view::npos;
    std::string_view StoppedKeyword;
};

PairsText ReadPairs(std::string_view text) {
    PairsText read;
    const auto blank = [&](std::size_t i) {
        return i < text.size() && std::isspace(static_cast<unsigned char>(text[i]));
    };
    std::size_t i = 0;
    while (true) {
        while (blank(i))
            ++i;
        if (i >= text.size())
            return read;
        const std::size_t start = i;
        while (i < text.size() && text[i] != '=' && !blank(i))
            ++i;
        const std::string_view keyword = text.substr(start, i - start);
        while (blank(i))
            ++i;
        bool ok = i < text.size() && text[i] == '=';
        if (ok) {
            ++i;
            while (blank(i))
                ++i;
            const bool quoted = i < text.size() && text[i] == '\'';
            i += quoted;
            ok = !quoted;
            while (i < text.size() && (quoted || !blank(i))) {
                if (text[i] == '\\') {
                    i += 2;
                    continue;
                }
                if (quoted && text[i] == '\'') {
                    ++i;
                    ok = true;
                    break;
                }
                ++i;
            }
            i = std::min(i, text.size());
        }
        if (!ok) {
            read.StoppedAt = start;
            read.StoppedKeyword = keyword;
            return read;
        }
        read.Pairs.push_back({text.substr(start, i - start), keyword});
    }
}

} // namespace

bool SettingHoldsPassword(std::string_view setting) {
    if (IsUri(setting)) {
        const UriText uri = ReadUri(setting);
        if (uri.UserPassword)
            return true;
        for (const std::string_view parameter : uri.Parameters)
            if (IsPasswordParameter(parameter))
                return true;
        return false;
    }
    const PairsText read = ReadPairs(setting);
    for (const Pair& pair : read.Pairs)
        if (IsPasswordKey(pair.Keyword))
            return true;
    return read.StoppedAt != std::string_view::npos && IsPasswordKey(read.StoppedKeyword);
}

std::string SettingWithoutPassword(std::string_view setting) {
    if (IsUri(setting)) {
        const UriText uri = ReadUri(setting);
        std::string shown = std::string(uri.Head) + std::string(uri.Middle);
        std::string kept;
        for (const std::string_view parameter : uri.Parameters)
            if (!parameter.empty() && !IsPasswordParameter(parameter))
                kept += (kept.empty() ? "" : "&") + std::string(parameter);
        return kept.empty() ? shown : shown + "?" + kept;
    }
    const PairsText read = ReadPairs(setting);
    std::string shown;
    for (const Pair& pair : read.Pairs)
        if (!IsPasswordKey(pair.Keyword))
            shown += (shown.empty() ? "" : " ") + std::string(pair.Text);
    if (read.StoppedAt != std::string_view::npos)
        shown += shown.empty() ? "..." : " ...";
    return shown;
}
