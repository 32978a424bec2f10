/*
 * Finds rows, plans bulk fills and plans replacements in destination texts. RowMatcher builds one
 * search's finders or Unicode regular expression once, and FindRow, FindRowWrapping and RowMatches
 * then test each row with it. Plain matches compare code page bytes, while whole-word and regex
 * searches first convert each text to UTF-8. The Plan functions only read the document and return
 * RowChange lists holding old and new text; CopyExistingStrings and AutoFill hand those lists to
 * ApplyChanges, which writes them in order.
 */
#include "lexmend/search.h"

#include "common/text.h"
#include "lexmend/line_split.h"
#include "lexmend/text_fold.h"
#include "lexmend/texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {
bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Writes the 1-based row number into the caller's buffer and returns a view into it, so the view
// lives only as long as the buffer; index 41 gives "42".
std::string_view RowNumberText(std::size_t index, char (&buffer)[24]) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, index + 1).ptr;
    return {buffer, std::size_t(end - buffer)};
}

// Whole words and regular expressions look at the texts as Unicode, where letters of
// every code page are letters.
QRegularExpression PatternOf(const SearchOptions& options, const CodePage& origin) {
    // Uses the typed UTF-8 pattern when one is given, otherwise Text converted from the origin
    // code page.
    const QString typed =
        QString::fromStdString(options.Pattern.empty() ? origin.ToUtf8(options.Text) : options.Pattern);
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (options.IgnoreCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    if (options.Regex)
        return QRegularExpression(typed, flags);
    // Whole words: the escaped text between lookarounds that refuse a word character just before
    // or after it, so "cat" matches in "a cat." but not in "cats".
    return QRegularExpression("(?<!\\w)" + QRegularExpression::escape(typed) + "(?!\\w)", flags);
}

bool UsesPattern(const SearchOptions& options) {
    // WholeCell takes precedence: when it is set, neither the regex nor the whole-word pattern is
    // used.
    return !options.WholeCell && (options.Regex || options.WholeWords);
}

// One search's test of a row, set up once for all the rows it looks at.
class RowMatcher {
public:
    // m_options is held by reference, so the options must outlive the matcher. m_destinationFinder
    // is built from m_destinationText, which is declared before it and so is already set.
    RowMatcher(const SearchOptions& options, const LanguageDocument& doc)
        : m_options(options), m_destinationText(options.DestinationText.value_or(options.Text)),
          m_finder(options.Text, options.IgnoreCase),
          m_destinationFinder(m_destinationText, options.IgnoreCase),
          m_digitsOnly(std::all_of(options.Text.begin(), options.Text.end(),
                                   [](char c) { return c >= '0' && c <= '9'; })),
          m_usesPattern(UsesPattern(options)) {
        if (m_usesPattern)
            m_pattern = PatternOf(options, doc.OriginPage());
    }

    bool operator()(const LanguageDocument& doc, std::size_t index) const {
        const DocumentRow& row = doc.Row(index);
        // With nothing to search for, a row matches when exactly one of its two texts is blank: an
        // origin without a translation, or a translation without an origin.
        if (m_options.Text.empty() && m_options.Pattern.empty())
            return Blank(row.Origin) != Blank(row.Destination);
        if (m_usesPattern) {
            // An invalid expression matches no row; SearchProblem gives the reason.
            if (!m_pattern.isValid())
                return false;
            char buffer[24];
            // Tries the pattern on the origin, then the destination, each converted from its own
            // code page, then on the 1-based row number.
            return m_pattern.match(QString::fromStdString(doc.OriginPage().ToUtf8(row.Origin))).hasMatch() ||
                   m_pattern.match(QString::fromStdString(doc.DestinationPage().ToUtf8(row.Destination)))
                       .hasMatch() ||
                   m_pattern.match(QString::fromLatin1(RowNumberText(index, buffer))).hasMatch();
        }
        // The origin is compared with Text, and the destination with its destination-page form.
        if (m_options.WholeCell)
            return EqualText(m_options.Text, row.Origin, m_options.IgnoreCase) ||
                   EqualText(m_destinationText, row.Destination, m_options.IgnoreCase);
        if (m_finder.In(row.Origin) || m_destinationFinder.In(row.Destination))
            return true;
        // Only digits can occur in a row number.
        char buffer[24];
        return m_digitsOnly && m_finder.In(RowNumberText(index, buffer));
    }

private:
    const SearchOptions& m_options;
    std::string m_destinationText;
    TextFinder m_finder;
    TextFinder m_destinationFinder;
    bool m_digitsOnly;
    bool m_usesPattern;
    QRegularExpression m_pattern;
};
} // namespace

std::string SearchProblem(const SearchOptions& options) {
    if (!UsesPattern(options))
        return {};
    // No document is at hand, so Text is converted from Windows-1252 for this check; when Pattern
    // is set, the code page plays no part.
    const QRegularExpression pattern = PatternOf(options, CodePage::Windows1252());
    if (pattern.isValid())
        return {};
    return Lx(LexTexts::RegexInvalid, {pattern.pattern().toStdString(), pattern.errorString().toStdString()});
}

bool RowMatches(const LanguageDocument& doc, std::size_t index, const SearchOptions& options) {
    // Builds a new matcher on every call; FindRow sets one up once for a whole scan.
    return RowMatcher(options, doc)(doc, index);
}

FoundRow FindRowWrapping(const LanguageDocument& doc, std::optional<std::size_t> current,
                         const SearchOptions& options) {
    // A hit found before the end is reached is not a wrap.
    if (auto row = FindRow(doc, current, options))
        return {row, false};
    // With no current row, FindRow has already covered every row in the search direction, so there
    // is nothing to wrap to.
    if (!current)
        return {};
    const RowMatcher matches(options, doc);
    if (options.Forward) {
        // The forward wrap scans from row 0 up to current, not including it, capped at the row
        // count.
        for (std::size_t i = 0; i < *current && i < doc.RowCount(); ++i)
            if (matches(doc, i))
                return {i, true};
    } else {
        // The backward wrap scans from the last row down to the row after current; with 10 rows
        // and current 4 it looks at 9 down to 5.
        for (std::size_t i = doc.RowCount(); i-- > *current + 1;)
            if (matches(doc, i))
                return {i, true};
    }
    return {};
}

std::optional<std::size_t> FindRow(const LanguageDocument& doc, std::optional<std::size_t> current,
                                   const SearchOptions& options) {
    const RowMatcher matches(options, doc);
    const std::size_t count = doc.RowCount();
    if (options.Forward) {
        for (std::size_t i = current ? *current + 1 : 0; i < count; ++i)
            if (matches(doc, i))
                return i;
        return std::nullopt;
    }
    // nullopt means before the first row, so a backward search from there runs no loop and finds
    // nothing.
    for (std::size_t i = current ? std::min(*current, count) : 0; i-- > 0;)
        if (matches(doc, i))
            return i;
    return std::nullopt;
}

CopyPlan PlanCopyExistingStrings(const LanguageDocument& doc) {
    // The first translation of each origin text. A row filled on the way takes that same
    // translation, so looking it up once before filling gives what a search from the top
    // for every row would.
    std::unordered_map<std::string, std::size_t> firstTranslated;
    // Keys are origin texts upper-cased in Windows-1252, so case is ignored; try_emplace keeps the
    // first translated row for each key.
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        if (!Blank(doc.Row(i).Destination))
            firstTranslated.try_emplace(UpperCp1252(doc.Row(i).Origin), i);
    CopyPlan plan;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        if (!Blank(row.Destination))
            continue;
        // Comment rows take their own origin text in the destination's form, whatever other rows
        // hold.
        if (IsCommentText(row.Origin)) {
            plan.Changes.push_back({i, row.Destination, doc.OriginAsDestination(i)});
            continue;
        }
        // An empty origin is skipped. An origin of spaces only is still looked up, and when it has
        // no match it is not counted as unmatched.
        if (row.Origin.empty())
            continue;
        const auto source = firstTranslated.find(UpperCp1252(row.Origin));
        if (source != firstTranslated.end())
            plan.Changes.push_back({i, row.Destination, doc.Row(source->second).Destination});
        else if (!Blank(row.Origin))
            ++plan.Unmatched;
    }
    return plan;
}

namespace {
// Writes each change's After text in order and returns the rows it touched; a row that appears in
// two changes is listed twice.
std::vector<std::size_t> ApplyChanges(LanguageDocument& doc, const std::vector<RowChange>& changes) {
    std::vector<std::size_t> rows;
    for (const auto& change : changes) {
        doc.SetDestination(change.Row, change.After);
        rows.push_back(change.Row);
    }
    return rows;
}

// "NNNN - text", the number with blanks before it allowed; nullopt for another shape.
std::optional<std::pair<std::string, std::string>> NumberedLine(std::string_view line) {
    // "  123 - Hello" gives "123" and "Hello"; "123-Hello" and a line of blanks give nullopt.
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t end = start;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    if (end == start || line.substr(end, 3) != " - ")
        return std::nullopt;
    return std::pair{std::string(line.substr(start, end - start)), std::string(line.substr(end + 3))};
}
} // namespace

std::vector<std::size_t> CopyExistingStrings(LanguageDocument& doc) {
    return ApplyChanges(doc, PlanCopyExistingStrings(doc).Changes);
}

AutoResult PlanAutoFill(const LanguageDocument& doc, const std::vector<std::string>& lines) {
    AutoResult result;
    std::vector<bool> planned(doc.RowCount(), false);
    for (const auto& line : lines) {
        auto parts = NumberedLine(line);
        if (!parts)
            parts = std::pair{TrimSpaces(std::string_view(line).substr(0, 5)),
                              line.size() > 7 ? line.substr(7) : std::string()};
        const auto n = ParseInt(parts->first);
        // Lines without a positive number are skipped and are not counted in Numbered.
        if (!n || *n <= 0)
            continue;
        ++result.Numbered;
        result.LastNumber = parts->first;
        // The number names the row itself; a search for its digits could stop on a text
        // that happens to hold them and fill the wrong row.
        const std::size_t index = std::size_t(*n) - 1;
        if (index >= doc.RowCount()) {
            ++result.NoSuchRow;
            continue;
        }
        result.LastFound = index;
        const DocumentRow& row = doc.Row(index);
        // A destination of only spaces is not empty, so it counts as already translated. A row
        // taken by an earlier line of the same file counts the same way, so when two lines name
        // one row, the first wins.
        if (!row.Destination.empty() || planned[index]) {
            ++result.AlreadyTranslated;
            continue;
        }
        if (row.Origin.empty() || !doc.Editable(index) || parts->second.empty()) {
            ++result.NotFillable;
            continue;
        }
        planned[index] = true;
        // Before holds the row's current empty destination, so an undo can put it back.
        result.Changes.push_back({index, row.Destination, std::move(parts->second)});
        result.Filled.push_back(index);
    }
    return result;
}

AutoResult AutoFill(LanguageDocument& doc, const std::vector<std::string>& lines) {
    AutoResult result = PlanAutoFill(doc, lines);
    ApplyChanges(doc, result.Changes);
    return result;
}

namespace {
// "\\1" .. "\\9" in a regular expression's replacement stand for what its groups took.
QString Expand(const QString& replacement, const QRegularExpressionMatch& match) {
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        // Only one digit after the backslash is read, so "\\12" gives group 1 followed by "2", and
        // "\\0" gives the whole match; a backslash before anything else is copied as it is.
        if (replacement[i] == '\\' && i + 1 < replacement.size() && replacement[i + 1].isDigit()) {
            out += match.captured(replacement[i + 1].digitValue());
            ++i;
        } else {
            out += replacement[i];
        }
    }
    return out;
}

std::optional<std::string> ReplacedByPattern(std::string_view text, const QRegularExpression& pattern,
                                             const std::string& replacement, const SearchOptions& options,
                                             const CodePage& page) {
    const QString subject = QString::fromStdString(page.ToUtf8(text));
    const QString with = QString::fromStdString(page.ToUtf8(replacement));
    QString out;
    qsizetype from = 0;
    bool any = false;
    for (auto it = pattern.globalMatch(subject); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue; // an empty match would replace "between" every letter
        // Copies the text between the previous match and this one, then the replacement, which is
        // expanded only in regex mode.
        out += subject.mid(from, match.capturedStart() - from);
        out += options.Regex ? Expand(with, match) : with;
        from = match.capturedEnd();
        any = true;
    }
    if (!any)
        return std::nullopt;
    out += subject.mid(from);
    // The result goes back to the destination code page.
    return page.FromUtf8(out.toStdString());
}

// The destination text with every occurrence of needle replaced; nullopt when none.
std::optional<std::string> ReplacedText(std::string_view text, std::string_view needle,
                                        const std::string& replacement, const SearchOptions& options) {
    if (needle.empty())
        return std::nullopt;
    if (options.WholeCell)
        return EqualText(needle, text, options.IgnoreCase) ? std::optional(replacement) : std::nullopt;
    // Matches are found in the upper-cased copies and the positions are used on the original text,
    // so the parts left unmatched keep their case.
    const std::string haystack = options.IgnoreCase ? UpperCp1252(text) : std::string(text);
    const std::string folded = options.IgnoreCase ? UpperCp1252(needle) : std::string(needle);
    std::string out;
    std::size_t from = 0;
    // The search goes on after each match, so matches never overlap: "aa" in "aaa" is replaced
    // once.
    for (auto at = haystack.find(folded); at != std::string::npos; at = haystack.find(folded, from)) {
        out.append(text.substr(from, at - from));
        out += replacement;
        from = at + folded.size();
    }
    // Because the needle is not empty, from stays 0 only when nothing matched.
    if (from == 0)
        return std::nullopt;
    out.append(text.substr(from));
    return out;
}
} // namespace

ReplacePlan PlanReplace(const LanguageDocument& doc, const SearchOptions& options,
                        const std::string& replacement, std::optional<std::size_t> current, bool all) {
    const std::string needle = options.DestinationText.value_or(options.Text);
    const bool usesPattern = UsesPattern(options);
    const QRegularExpression pattern =
        usesPattern ? PatternOf(options, doc.OriginPage()) : QRegularExpression();
    ReplacePlan plan;
    // An invalid expression plans no change at all.
    if (usesPattern && !pattern.isValid())
        return plan;
    const auto consider = [&](std::size_t i) {
        // Read-only rows are never changed.
        if (!doc.Editable(i))
            return false;
        auto replaced = usesPattern ? ReplacedByPattern(doc.Row(i).Destination, pattern, replacement, options,
                                                        doc.DestinationPage())
                                    : ReplacedText(doc.Row(i).Destination, needle, replacement, options);
        if (!replaced)
            return false;
        plan.Changes.push_back({i, doc.Row(i).Destination, std::move(*replaced)});
        // Row ends up as the last row changed.
        plan.Row = i;
        return true;
    };
    const std::size_t count = doc.RowCount();
    if (all) {
        for (std::size_t i = 0; i < count; ++i)
            consider(i);
        // Replace all keeps Row only when exactly one row changed.
        if (plan.Changes.size() != 1)
            plan.Row.reset();
        return plan;
    }
    if (options.Forward) {
        // Unlike FindRow, both scans start at current itself, so the row the last search stopped
        // on is replaced first.
        for (std::size_t i = current ? *current : 0; i < count; ++i)
            if (consider(i))
                break;
    } else {
        for (std::size_t i = current ? std::min(*current + 1, count) : count; i-- > 0;)
            if (consider(i))
                break;
    }
    return plan;
}
