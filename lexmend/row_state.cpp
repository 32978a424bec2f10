/*
 * Sorts each document row once into a RowState, and the counts, the filters and the untranslated
 * navigation all read that state. ClassifyRow leaves out rows that are read-only or whose origin
 * is blank, and it runs the length and translation checks only on translated rows. Untranslated
 * reaches the same answer without those checks. RowCounts::Count adds or removes a row's state by
 * a sign, so a caller can take a row out before an edit and count it back in after, instead of
 * running CountRows over the whole document again.
 */
#include "lexmend/row_state.h"

#include "lexmend/display_checks.h"
#include "lexmend/text_checks.h"

namespace {
// An empty text or one made only of spaces counts as blank; tabs and other whitespace do not.
bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}
} // namespace

RowState ClassifyRow(const LanguageDocument& doc, std::size_t index) {
    RowState state;
    const DocumentRow& row = doc.Row(index);
    // A read-only row or one with no origin text keeps every flag false, so only the All filter
    // takes it.
    if (!doc.Editable(index) || Blank(row.Origin))
        return state;
    state.Counted = true;
    state.Translated = !Blank(row.Destination);
    if (state.Translated) {
        state.TooLong = TooLong(doc, index);
        state.Checks = CheckTranslation(row.Origin, row.Destination);
    }
    return state;
}

bool Untranslated(const LanguageDocument& doc, std::size_t index) {
    const DocumentRow& row = doc.Row(index);
    return Blank(row.Destination) && !Blank(row.Origin) && doc.Editable(index);
}

void RowCounts::Count(const RowState& state, int sign) {
    // Each flag that is set moves its counter by sign, going through a signed value so that -1
    // takes one away.
    const auto add = [sign](std::size_t& n, bool yes) {
        if (yes)
            n = std::size_t(std::ptrdiff_t(n) + sign);
    };
    add(Total, state.Counted);
    add(Translated, state.Translated);
    add(TooLong, state.TooLong);
    add(Checks, state.Checks != 0);
}

RowCounts CountRows(const LanguageDocument& doc) {
    RowCounts counts;
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        counts.Count(ClassifyRow(doc, i), +1);
    return counts;
}

bool FilterTakes(RowFilter filter, const RowState& state) {
    switch (filter) {
    case RowFilter::All:
        return true;
    case RowFilter::Untranslated:
        return state.Counted && !state.Translated;
    case RowFilter::TooLong:
        return state.TooLong;
    case RowFilter::Checks:
        return state.Checks != 0;
    // Both review filters take only translated rows here; the document overload then decides which
    // review state each one wants, since RowState carries no review.
    case RowFilter::NotReviewed:
    case RowFilter::Reviewed:
        return state.Translated;
    }
    return true;
}

bool FilterTakes(RowFilter filter, const LanguageDocument& doc, std::size_t index) {
    switch (filter) {
    // Untranslated skips the checks ClassifyRow would run on a translation, which this filter
    // never needs.
    case RowFilter::Untranslated:
        return Untranslated(doc, index);
    case RowFilter::NotReviewed:
        return FilterTakes(filter, ClassifyRow(doc, index)) && doc.ReviewOf(index) != Review::Reviewed;
    case RowFilter::Reviewed:
        return FilterTakes(filter, ClassifyRow(doc, index)) && doc.ReviewOf(index) == Review::Reviewed;
    case RowFilter::All:
    case RowFilter::TooLong:
    case RowFilter::Checks:
        return FilterTakes(filter, ClassifyRow(doc, index));
    }
    return true;
}

std::optional<std::size_t> NextToDo(const LanguageDocument& doc, std::optional<std::size_t> current) {
    // Goes forward only and never wraps. A row qualifies when it is untranslated, or when it is
    // translated but not yet reviewed.
    for (std::size_t i = current ? *current + 1 : 0; i < doc.RowCount(); ++i)
        if (Untranslated(doc, i) || FilterTakes(RowFilter::NotReviewed, doc, i))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> NextUntranslated(const LanguageDocument& doc, std::optional<std::size_t> current,
                                            bool forward) {
    const std::size_t count = doc.RowCount();
    if (forward) {
        for (std::size_t i = current ? *current + 1 : 0; i < count; ++i)
            if (Untranslated(doc, i))
                return i;
        return std::nullopt;
    }
    // A current past the end is clamped to count, so the search starts at the last row. The i-- >
    // 0 form tests before it decrements, so row 0 is reached without the unsigned index wrapping;
    // current 3 looks at 2, 1, 0.
    for (std::size_t i = current ? std::min(*current, count) : count; i-- > 0;)
        if (Untranslated(doc, i))
            return i;
    return std::nullopt;
}
