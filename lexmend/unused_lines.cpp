/*
 * Builds the UTF-8 messages a load reports for destination lines it repaired or could not use.
 * Both messages go through ListLines, which describes the first kQuoted items and counts the rest.
 * Quote cuts each quoted line to kQuoteLength bytes.
 */
#include "lexmend/unused_lines.h"

#include "common/language_table.h"
#include "common/text.h"
#include "lexmend/document.h"
#include "lexmend/texts.h"

namespace {
constexpr std::size_t kQuoted = 5;
constexpr std::size_t kQuoteLength = 40;

std::string Quote(const std::string& line, const CodePage& page) {
    // The cut is made before conversion, so the limit counts code-page bytes, and "..." marks a
    // cut line.
    return "\"" + page.ToUtf8(line.size() > kQuoteLength ? line.substr(0, kQuoteLength) + "..." : line) +
           "\"";
}

template <typename Describe> std::string ListLines(const std::vector<std::size_t>& items, Describe describe) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kQuoted; ++i)
        text += (i ? "; " : "") + describe(items[i]);
    // With 7 items, 5 are described and AndMore receives 2.
    if (items.size() > kQuoted)
        text += Lx(LexTexts::AndMore, {Num(items.size() - kQuoted)});
    return text;
}
} // namespace

std::string DescribeRepairedKeys(const std::vector<std::string>& lines,
                                 const std::vector<std::size_t>& indexes, const CodePage& page) {
    return Lx(LexTexts::RepairedKeys, {ListLines(indexes, [&](std::size_t i) {
                  // The key is the text before the first '=', or the whole line when there is
                  // none. A key that does not parse as a number falls back to number 0.
                  const std::string key = lines[i].substr(0, lines[i].find('='));
                  const auto n = TextNumber(TrimSpaces(key));
                  return Lx(LexTexts::RepairedKeyLine,
                            {Num(i + 1), Quote(lines[i], page), LanguageKey(n.value_or(0))});
              })});
}

std::string DescribeUnusedLines(const std::vector<std::string>& lines,
                                const std::vector<std::size_t>& numbers, const std::string& extension,
                                const CodePage& page) {
    // Language text files get the numbered-lines message, and other files get the trailing-lines
    // one.
    const bool numbered = FamilyOf(extension) == Family::LanguageTexts;
    return Lx(numbered ? LexTexts::UnusedNumberedLines : LexTexts::UnusedTrailingLines,
              {Num(numbers.size()), ListLines(numbers, [&](std::size_t n) {
                   // numbers count from 1, hence lines[n - 1].
                   return Lx(LexTexts::QuotedLine, {Num(n), Quote(lines[n - 1], page)});
               })});
}
