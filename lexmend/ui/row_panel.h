#pragma once
#include "lexmend/memory.h"

#include <QDockWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// Beside the grid, for the current row: the translation memory's suggestions (taken with
// Alt+1 ... Alt+9), the row's review state and the translator's comment.
class RowPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit RowPanel(QWidget* parent = nullptr);

    // Shows a row's suggestions, state and comment (UTF-8); no row: empties the panel.
    void Show(const std::vector<Suggestion>& suggestions, const QString& state, const QString& comment,
              bool editable);
    const std::vector<Suggestion>& Suggestions() const { return m_suggestions; }

    QListWidget* SuggestionList;
    QLabel* StateLabel;
    QPlainTextEdit* Comment;

signals:
    void SuggestionChosen(int index);
    void CommentEdited(const QString& text);

private:
    std::vector<Suggestion> m_suggestions;
    bool m_filling = false;
};
