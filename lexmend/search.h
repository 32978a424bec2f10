#pragma once
#include "lexmend/document.h"
#include "lexmend/edit_history.h"

#include <optional>
#include <string>

// Finding rows and the helpers that fill or change destination texts. The helpers
// plan their changes (Plan...) so the window can apply them as one step to undo; the
// plain forms apply them at once.

struct SearchOptions {
    std::string Text; // empty: rows with exactly one of their two texts filled
    bool IgnoreCase = true;
    bool WholeCell = false;
    bool Forward = true;
    // The text as the destination column's bytes, when its code page differs from the
    // origin's (Text is the origin column's bytes).
    std::optional<std::string> DestinationText = std::nullopt;
    bool WholeWords = false; // the text only where it stands as whole words
    bool Regex = false;      // the text is a regular expression
    // The text as typed (UTF-8), for whole words and regular expressions; empty: Text
    // in the origin's code page.
    std::string Pattern = {};
};

// Why the options' regular expression cannot be used, or empty.
std::string SearchProblem(const SearchOptions& options);

bool RowMatches(const LanguageDocument& doc, std::size_t index, const SearchOptions& options);

// Looks from the row after current (forward) or before it (backward) to the end of the
// document; current may be nullopt for "before the first row". Gives the row found.
std::optional<std::size_t> FindRow(const LanguageDocument& doc, std::optional<std::size_t> current,
                                   const SearchOptions& options);

// FindRow that goes on from the other end when it reaches one, up to (not including) current.
struct FoundRow {
    std::optional<std::size_t> Row;
    bool Wrapped = false; // found only past the end (or the start)
};
FoundRow FindRowWrapping(const LanguageDocument& doc, std::optional<std::size_t> current,
                         const SearchOptions& options);

// Empty destination texts take their origin text on comment rows, otherwise the
// destination text of the first row with the same origin text (case ignored).
struct CopyPlan {
    std::vector<RowChange> Changes;
    std::size_t Unmatched = 0; // empty rows with an origin text no translated row shares
};
CopyPlan PlanCopyExistingStrings(const LanguageDocument& doc);
// Gives the rows it filled.
std::vector<std::size_t> CopyExistingStrings(LanguageDocument& doc);

// A numbered text file, one "NNNN - text" line per row (the master report's layout): the
// row number in front (blanks before it allowed), " - ", then the text. A line that does
// not have that shape is read the old way: its first five characters, trimmed, are the
// row number and the text starts at the eighth. Only a row whose destination text is
// empty, whose origin text is not and which is not read-only takes the text.
struct AutoResult {
    std::vector<std::size_t> Filled;
    std::vector<RowChange> Changes;
    std::string LastNumber;               // becomes the search text
    std::optional<std::size_t> LastFound; // becomes the current row
    std::size_t Numbered = 0;             // lines with a row number
    std::size_t AlreadyTranslated = 0;
    std::size_t NotFillable = 0; // read-only rows, rows without an origin text, empty texts
    std::size_t NoSuchRow = 0;
};
AutoResult PlanAutoFill(const LanguageDocument& doc, const std::vector<std::string>& lines);
AutoResult AutoFill(LanguageDocument& doc, const std::vector<std::string>& lines);

// Replaces the search text (case and whole cell as the options say) in destination
// texts of editable rows: in every such row, or (first) only in the next row that
// holds it from current in the options' direction.
struct ReplacePlan {
    std::vector<RowChange> Changes;
    std::optional<std::size_t> Row; // the row changed, when only one
};
ReplacePlan PlanReplace(const LanguageDocument& doc, const SearchOptions& options,
                        const std::string& replacement, std::optional<std::size_t> current, bool all);
