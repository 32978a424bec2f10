#include "lexmend/search.h"

#include "common/text.h"
#include "lexmend/line_split.h"
#include "lexmend/text_fold.h"

#include <charconv>
#include <unordered_map>

namespace {
bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view RowNumberText(std::size_t index, char (&buffer)[24]) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, index + 1).ptr;
    return {buffer, std::size_t(end - buffer)};
}
} // namespace

bool RowMatches(const LanguageDocument& doc, std::size_t index, const SearchOptions& options) {
    const DocumentRow& row = doc.Row(index);
    if (options.Text.empty())
        return Blank(row.Origin) != Blank(row.Destination);
    if (options.WholeCell)
        return EqualText(options.Text, row.Origin, options.IgnoreCase) ||
               EqualText(options.Text, row.Destination, options.IgnoreCase);
    char buffer[24];
    return ContainsText(row.Origin, options.Text, options.IgnoreCase) ||
           ContainsText(row.Destination, options.Text, options.IgnoreCase) ||
           ContainsText(RowNumberText(index, buffer), options.Text, options.IgnoreCase);
}

std::optional<std::size_t> FindRow(const LanguageDocument& doc, std::optional<std::size_t> current,
                                   const SearchOptions& options) {
    const std::size_t count = doc.RowCount();
    if (options.Forward) {
        for (std::size_t i = current ? *current + 1 : 0; i < count; ++i)
            if (RowMatches(doc, i, options))
                return i;
        return std::nullopt;
    }
    for (std::size_t i = current ? std::min(*current, count) : 0; i-- > 0;)
        if (RowMatches(doc, i, options))
            return i;
    return std::nullopt;
}

std::vector<std::size_t> CopyExistingStrings(LanguageDocument& doc) {
    // The first translation of each origin text. A row filled on the way takes that same
    // translation, so looking it up once before filling gives what a search from the top
    // for every row would.
    std::unordered_map<std::string, std::size_t> firstTranslated;
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        if (!Blank(doc.Row(i).Destination))
            firstTranslated.try_emplace(UpperCp1252(doc.Row(i).Origin), i);
    std::vector<std::size_t> filled;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        if (!Blank(row.Destination))
            continue;
        if (IsCommentText(row.Origin)) {
            doc.SetDestination(i, row.Origin);
            filled.push_back(i);
            continue;
        }
        if (row.Origin.empty())
            continue;
        const auto source = firstTranslated.find(UpperCp1252(row.Origin));
        if (source != firstTranslated.end()) {
            doc.SetDestination(i, doc.Row(source->second).Destination);
            filled.push_back(i);
        }
    }
    return filled;
}

AutoResult AutoFill(LanguageDocument& doc, const std::vector<std::string>& lines) {
    AutoResult result;
    for (const auto& line : lines) {
        const std::string number = TrimSpaces(std::string_view(line).substr(0, 5));
        const auto n = ParseInt(number);
        if (!n || *n <= 0)
            continue;
        result.LastNumber = number;
        // The number names the row itself; a search for its digits could stop on a text
        // that happens to hold them and fill the wrong row.
        const std::size_t index = std::size_t(*n) - 1;
        if (index >= doc.RowCount())
            continue;
        result.LastFound = index;
        const DocumentRow& row = doc.Row(index);
        std::string text = line.size() > 7 ? line.substr(7) : std::string();
        if (row.Destination.empty() && !row.Origin.empty() && !doc.ReadOnly(index) && !text.empty()) {
            doc.SetDestination(index, std::move(text));
            result.Filled.push_back(index);
        }
    }
    return result;
}
