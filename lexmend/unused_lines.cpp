#include "lexmend/unused_lines.h"

#include "common/language_table.h"
#include "common/text.h"
#include "lexmend/document.h"

namespace {
constexpr std::size_t kQuoted = 5;
constexpr std::size_t kQuoteLength = 40;

std::string Quote(const std::string& line, const CodePage& page) {
    return "\"" + page.ToUtf8(line.size() > kQuoteLength ? line.substr(0, kQuoteLength) + "..." : line) +
           "\"";
}

template <typename Describe> std::string ListLines(const std::vector<std::size_t>& items, Describe describe) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kQuoted; ++i)
        text += (i ? "; " : "") + describe(items[i]);
    if (items.size() > kQuoted)
        text += "; and " + std::to_string(items.size() - kQuoted) + " more";
    return text;
}
} // namespace

std::string DescribeRepairedKeys(const std::vector<std::string>& lines,
                                 const std::vector<std::size_t>& indexes, const CodePage& page) {
    return "key(s) not written with five digits were taken for their number and are saved with five "
           "digits: " +
           ListLines(indexes, [&](std::size_t i) {
               const std::string key = lines[i].substr(0, lines[i].find('='));
               const auto n = TextNumber(TrimSpaces(key));
               return "line " + std::to_string(i + 1) + " " + Quote(lines[i], page) + " as " +
                      LanguageKey(n.value_or(0));
           });
}

std::string DescribeUnusedLines(const std::vector<std::string>& lines,
                                const std::vector<std::size_t>& numbers, const std::string& extension,
                                const CodePage& page) {
    const bool numbered = FamilyOf(extension) == Family::LanguageTexts;
    return std::to_string(numbers.size()) +
           (numbered ? " line(s) whose number no origin row has, or that repeat a number,"
                     : " line(s) past the origin file's last line") +
           " are taken by no row; a save over this file first keeps it as a copy: " +
           ListLines(numbers, [&](std::size_t n) {
               return "line " + std::to_string(n) + " " + Quote(lines[n - 1], page);
           });
}
