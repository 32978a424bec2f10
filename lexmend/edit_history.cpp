/*
 * Keeps undo and redo steps over a LanguageDocument's destination texts. m_done is how many steps
 * are applied, and m_clean is the step count at the last load or save. Apply takes each Before
 * from the document and normalises each After. It drops changes that change nothing and discards
 * any steps that were undone. Apply, Undo and Redo all write through Set, which keeps m_counts
 * current and clears a Reviewed state on each row it writes.
 */
#include "lexmend/edit_history.h"

#include <algorithm>

DocumentEdits::DocumentEdits(LanguageDocument& doc) : m_doc(doc) {
    Reset();
}

void DocumentEdits::Reset() {
    m_steps.clear();
    m_done = 0;
    m_clean = 0;
    m_counts = CountRows(m_doc);
}

std::vector<std::size_t> DocumentEdits::Set(const std::vector<RowChange>& changes, bool forward) {
    std::vector<std::size_t> rows;
    rows.reserve(changes.size());
    // The row's old class is counted out before the write and its new class counted in after, so
    // no full recount is needed.
    const auto apply = [&](const RowChange& change) {
        m_counts.Count(ClassifyRow(m_doc, change.Row), -1);
        m_doc.SetDestination(change.Row, forward ? change.After : change.Before);
        // A reviewed text that changes is no longer the one reviewed.
        if (m_doc.ReviewOf(change.Row) == Review::Reviewed)
            m_doc.SetReview(change.Row, Review::None);
        m_counts.Count(ClassifyRow(m_doc, change.Row), +1);
        rows.push_back(change.Row);
    };
    // Undo walks the changes backwards so a row changed twice in one step ends at its first
    // Before.
    if (forward)
        for (const auto& change : changes)
            apply(change);
    else
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            apply(*it);
    return rows;
}

std::vector<std::size_t> DocumentEdits::Apply(std::string label, std::vector<RowChange> changes) {
    std::vector<RowChange> kept;
    kept.reserve(changes.size());
    for (auto& change : changes) {
        // Any Before the caller gave is overwritten: only the document's current text can be
        // undone to.
        change.Before = m_doc.Row(change.Row).Destination;
        // The document keeps a row on one line: record the text as it will hold it.
        LanguageDocument::NormaliseLine(change.After);
        if (change.After != change.Before)
            kept.push_back(std::move(change));
    }
    if (kept.empty())
        return {};
    // For example, saved at m_done 3, undone to 1, then a new step: steps 2 and 3 go, so the saved
    // state can never be reached and Clean stays false until MarkClean.
    if (m_clean && *m_clean > m_done)
        m_clean.reset(); // the saved texts were in the steps this one replaces
    m_steps.resize(m_done);
    m_steps.push_back({std::move(label), std::move(kept)});
    m_done = m_steps.size();
    return Set(m_steps.back().Changes, true);
}

std::vector<std::size_t> DocumentEdits::Edit(std::string label, std::size_t row, std::string text) {
    return Apply(std::move(label), {{row, {}, std::move(text)}});
}

std::vector<std::size_t> DocumentEdits::Undo() {
    if (!CanUndo())
        return {};
    // The decrement comes first, so m_steps[m_done] is the step being undone.
    --m_done;
    return Set(m_steps[m_done].Changes, false);
}

std::vector<std::size_t> DocumentEdits::Redo() {
    if (!CanRedo())
        return {};
    ++m_done;
    return Set(m_steps[m_done - 1].Changes, true);
}

std::vector<std::size_t> DocumentEdits::TouchedRows() const {
    std::vector<std::size_t> rows;
    // Undone steps past m_done are left out.
    for (std::size_t i = 0; i < m_done; ++i)
        for (const auto& change : m_steps[i].Changes)
            rows.push_back(change.Row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
