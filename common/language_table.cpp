#include "common/language_table.h"

#include "common/files.h"
#include "common/text.h"

#include <algorithm>

namespace {
std::optional<int> LineKey(const std::string& line) {
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return ParseInt(std::string_view(line).substr(0, eq));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return CompareNoCase(a, b) < 0;
}
} // namespace

std::string LanguageKey(int n) {
    return PadLeft(std::to_string(n), 5, '0');
}

void LanguageTable::Clear() {
    m_lines.clear();
    m_keys.clear();
}

void LanguageTable::Assign(std::vector<std::string> lines) {
    for (auto& line : lines) {
        const auto key = LineKey(line);
        if (!key || *key == 0)
            line = kPlaceholderLine;
    }
    std::stable_sort(lines.begin(), lines.end(), LessNoCase);
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& line : lines) {
        const auto key = LineKey(line);
        keys.push_back(key && *key > 0 ? LanguageKey(*key) : std::string());
    }
    std::stable_sort(keys.begin(), keys.end(), LessNoCase);
    m_lines = std::move(lines);
    m_keys = std::move(keys);
}

void LanguageTable::AssignText(std::string_view text) {
    Assign(SplitLines(text));
}

std::string LanguageTable::Text(int n) const {
    const std::string key = LanguageKey(n);
    // The first of equal keys, so that among duplicate numbers the line sorting first wins.
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key, LessNoCase);
    if (it == m_keys.end() || CompareNoCase(*it, key) != 0)
        return {};
    const std::string& line = m_lines[std::size_t(it - m_keys.begin())];
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return {};
    if (ParseIntOr(TrimSpaces(std::string_view(line).substr(0, eq)), 0) != n)
        return {};
    return line.substr(eq + 1);
}
