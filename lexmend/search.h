#pragma once
#include "lexmend/document.h"

#include <optional>
#include <string>

// Finding rows and the two helpers that fill empty destination texts.

struct SearchOptions {
    std::string Text; // empty: rows with exactly one of their two texts filled
    bool IgnoreCase = true;
    bool WholeCell = false;
    bool Forward = true;
};

bool RowMatches(const LanguageDocument& doc, std::size_t index, const SearchOptions& options);

// Looks from the row after current (forward) or before it (backward) to the end of the
// document; current may be nullopt for "before the first row". Gives the row found.
std::optional<std::size_t> FindRow(const LanguageDocument& doc, std::optional<std::size_t> current,
                                   const SearchOptions& options);

// Empty destination texts take their origin text on comment rows, otherwise the
// destination text of the first row with the same origin text (case ignored). Gives the
// rows it filled.
std::vector<std::size_t> CopyExistingStrings(LanguageDocument& doc);

// A numbered text file, one "NNNN - text" line per row (the master report's layout):
// the first five characters, trimmed, are the row number, the text starts at the eighth.
struct AutoResult {
    std::vector<std::size_t> Filled;
    std::string LastNumber;               // becomes the search text
    std::optional<std::size_t> LastFound; // becomes the current row
};
AutoResult AutoFill(LanguageDocument& doc, const std::vector<std::string>& lines);
