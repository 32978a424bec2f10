#pragma once
#include "lexmend/glossary.h"
#include "lexmend/memory.h"

#include <QDockWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// A misspelt word of the current row and one of the dictionary's words for it (none: the
// dictionary has no suggestion).
struct SpellingChoice {
    int Start = 0; // in the row's text, UTF-16 units
    int Length = 0;
    std::string Word; // UTF-8
    std::string Replacement;
};

// A glossary term the current row's origin uses, and whether the translation lacks it.
struct GlossaryUse {
    const GlossaryEntry* Term = nullptr;
    bool Missing = false;
};

// Beside the grid, for the current row: the translation memory's suggestions (taken with
// Alt+1 ... Alt+9), the glossary's terms the origin uses, the misspelt words with the
// dictionary's suggestions, the row's review state and the translator's comment.
class RowPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit RowPanel(QWidget* parent = nullptr);

    // Shows a row's suggestions, state and comment (UTF-8); no row: empties the panel.
    void Show(const std::vector<Suggestion>& suggestions, const QString& state, const QString& comment,
              bool editable);
    const std::vector<Suggestion>& Suggestions() const { return m_suggestions; }
    void ShowGlossary(const std::vector<GlossaryUse>& uses);
    void ShowSpelling(const std::vector<SpellingChoice>& choices);
    const std::vector<SpellingChoice>& Spelling() const { return m_spelling; }

    QListWidget* SuggestionList;
    QListWidget* GlossaryList;
    QListWidget* SpellingList;
    QLabel* StateLabel;
    QPlainTextEdit* Comment;

signals:
    void SuggestionChosen(int index);
    // A spelling choice was activated (Enter or a double click).
    void SpellingChosen(int index);
    void CommentEdited(const QString& text);

private:
    std::vector<Suggestion> m_suggestions;
    std::vector<SpellingChoice> m_spelling;
    bool m_filling = false;
};
