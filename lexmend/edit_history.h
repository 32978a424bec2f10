#pragma once
#include "lexmend/document.h"
#include "lexmend/row_state.h"

#include <optional>
#include <string>
#include <vector>

struct RowChange {
    std::size_t Row = 0;
    std::string Before; // the destination text before
    std::string After;  // ... and after
};

// The user's changes to the destination column, one step per command (a cell edit,
// Copy existing strings, Auto, Replace all), to undo and redo. Every change the user
// makes goes through Apply, which also keeps the row counts current.
class DocumentEdits {
public:
    explicit DocumentEdits(LanguageDocument& doc);

    // After a load (or anything else that replaced the texts): no steps, counts anew.
    void Reset();

    // Applies the changes as one step; a change that changes nothing is dropped, and a
    // step without changes is not kept. Gives the rows changed.
    std::vector<std::size_t> Apply(std::string label, std::vector<RowChange> changes);
    // A change of one row's text (Before is taken from the document).
    std::vector<std::size_t> Edit(std::string label, std::size_t row, std::string text);
    std::vector<std::size_t> Undo();
    std::vector<std::size_t> Redo();

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    std::string UndoLabel() const { return CanUndo() ? m_steps[m_done - 1].Label : std::string(); }
    std::string RedoLabel() const { return CanRedo() ? m_steps[m_done].Label : std::string(); }

    // Whether the texts are those of the last load or save.
    bool Clean() const { return m_clean == m_done; }
    void MarkClean() { m_clean = m_done; }

    const RowCounts& Counts() const { return m_counts; }
    // The rows the steps done since the last load touched (each once, in order).
    std::vector<std::size_t> TouchedRows() const;
    // Counts the rows anew (after something outside these steps changed them).
    void Recount() { m_counts = CountRows(m_doc); }

private:
    struct Step {
        std::string Label;
        std::vector<RowChange> Changes;
    };
    std::vector<std::size_t> Set(const std::vector<RowChange>& changes, bool forward);

    LanguageDocument& m_doc;
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    std::optional<std::size_t> m_clean = 0; // nullopt: the saved texts can no longer be reached
    RowCounts m_counts;
};
