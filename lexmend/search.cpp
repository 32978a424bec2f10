#include "lexmend/search.h"

#include "common/text.h"
#include "lexmend/line_split.h"
#include "lexmend/text_fold.h"

#include <algorithm>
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

// One search's test of a row, set up once for all the rows it looks at.
class RowMatcher {
public:
    explicit RowMatcher(const SearchOptions& options)
        : m_options(options), m_finder(options.Text, options.IgnoreCase),
          m_digitsOnly(std::all_of(options.Text.begin(), options.Text.end(),
                                   [](char c) { return c >= '0' && c <= '9'; })) {}

    bool operator()(const LanguageDocument& doc, std::size_t index) const {
        const DocumentRow& row = doc.Row(index);
        if (m_options.Text.empty())
            return Blank(row.Origin) != Blank(row.Destination);
        if (m_options.WholeCell)
            return EqualText(m_options.Text, row.Origin, m_options.IgnoreCase) ||
                   EqualText(m_options.Text, row.Destination, m_options.IgnoreCase);
        if (m_finder.In(row.Origin) || m_finder.In(row.Destination))
            return true;
        // Only digits can occur in a row number.
        char buffer[24];
        return m_digitsOnly && m_finder.In(RowNumberText(index, buffer));
    }

private:
    const SearchOptions& m_options;
    TextFinder m_finder;
    bool m_digitsOnly;
};
} // namespace

bool RowMatches(const LanguageDocument& doc, std::size_t index, const SearchOptions& options) {
    return RowMatcher(options)(doc, index);
}

std::optional<std::size_t> FindRow(const LanguageDocument& doc, std::optional<std::size_t> current,
                                   const SearchOptions& options) {
    const RowMatcher matches(options);
    const std::size_t count = doc.RowCount();
    if (options.Forward) {
        for (std::size_t i = current ? *current + 1 : 0; i < count; ++i)
            if (matches(doc, i))
                return i;
        return std::nullopt;
    }
    for (std::size_t i = current ? std::min(*current, count) : 0; i-- > 0;)
        if (matches(doc, i))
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
