#pragma once
#include "lexmend/document.h"

#include <cstddef>

// Where a row stands for the translator: the status bar's counts, the filters and the
// "next untranslated" command all read it from here.
struct RowState {
    bool Counted = false;    // a row to translate: editable, with an origin text
    bool Translated = false; // ... and a destination text
    bool TooLong = false;    // longer than its display or than the save keeps
    unsigned Checks = 0;     // CheckProblem flags
};

RowState ClassifyRow(const LanguageDocument& doc, std::size_t index);
// Counted and not translated, without the checks ClassifyRow makes of a translation.
bool Untranslated(const LanguageDocument& doc, std::size_t index);

struct RowCounts {
    std::size_t Total = 0;
    std::size_t Translated = 0;
    std::size_t TooLong = 0;
    std::size_t Checks = 0;
    std::size_t Untranslated() const { return Total - Translated; }
    // sign +1 counts a row in, -1 takes it out (before an edit changes it).
    void Count(const RowState& state, int sign);
};

RowCounts CountRows(const LanguageDocument& doc);

enum class RowFilter { All, Untranslated, TooLong, Checks, NotReviewed, Reviewed };
bool FilterTakes(RowFilter filter, const RowState& state);
// The same for a document row.
bool FilterTakes(RowFilter filter, const LanguageDocument& doc, std::size_t index);

// The next (or previous) row from current, not current itself, that is still to be
// translated; nullopt when there is none. current nullopt: from the start (or the end).
std::optional<std::size_t> NextUntranslated(const LanguageDocument& doc, std::optional<std::size_t> current,
                                            bool forward);

// The next row after current that still wants work: untranslated, or translated and not
// yet reviewed (Done and next goes there).
std::optional<std::size_t> NextToDo(const LanguageDocument& doc, std::optional<std::size_t> current);
