/*
 * Keeps a language file as lines sorted without regard to case, plus an index from text number to
 * line that Text searches by binary search. Assign builds both vectors, and Clear empties them
 * together, so the index never points past the lines.
 */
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
    m_index.clear();
}

void LanguageTable::Assign(std::vector<std::string> lines) {
    for (auto& line : lines) {
        const auto key = LineKey(line);
        // A line without "=", with a key that is not a number, or with key 0 becomes "00000",
        // which has no "=" and so never enters the index.
        if (!key || *key == 0)
            line = kPlaceholderLine;
    }
    std::stable_sort(lines.begin(), lines.end(), LessNoCase);
    std::vector<Entry> index;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto key = LineKey(lines[i]);
        // Only keys spelled as LanguageKey writes them count: "00119=x" is indexed as 119, while
        // "119=x" parses to 119 but differs from "00119" and is skipped.
        if (key && *key > 0 && lines[i].compare(0, lines[i].find('='), LanguageKey(*key)) == 0)
            index.push_back({*key, i});
    }
    // The sort is stable, so among lines of one number the line that sorted first stays first, and
    // Text's lower_bound returns it.
    std::stable_sort(index.begin(), index.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    m_lines = std::move(lines);
    m_index = std::move(index);
}

void LanguageTable::AssignText(std::string_view text) {
    Assign(SplitLines(text));
}

std::string LanguageTable::Text(int n) const {
    const auto it = std::lower_bound(m_index.begin(), m_index.end(), n,
                                     [](const Entry& e, int number) { return e.number < number; });
    if (it == m_index.end() || it->number != n)
        return {};
    const std::string& line = m_lines[it->line];
    return line.substr(line.find('=') + 1);
}
