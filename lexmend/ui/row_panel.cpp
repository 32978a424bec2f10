/*
 * Builds the dock panel beside the grid: a list of the current row's suggestions, a review-state
 * label and a comment editor. Show refills all three from the caller's data and keeps a copy of
 * the suggestions for Suggestions(). The panel turns user actions into two signals. Activating a
 * suggestion sends its position in the list, and typing in the comment sends the whole new text.
 */
#include "lexmend/ui/row_panel.h"

#include "lexmend/ui/ui_texts.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

RowPanel::RowPanel(QWidget* parent) : QDockWidget(Tq(LexTexts::RowPanelCaption), parent) {
    setObjectName("RowPanel");
    auto* body = new QWidget(this);
    auto* suggestionsLabel = new QLabel(Tq(LexTexts::SuggestionsLabel), body);
    SuggestionList = new QListWidget(body);
    SuggestionList->setObjectName("SuggestionList");
    // The label's '&' accelerator marker and ':' are stripped so the accessible name reads as a
    // plain word.
    SuggestionList->setAccessibleName(Tq(LexTexts::SuggestionsLabel).remove('&').remove(':'));
    suggestionsLabel->setBuddy(SuggestionList);
    StateLabel = new QLabel(body);
    StateLabel->setObjectName("StateLabel");
    StateLabel->setAccessibleName(Tq(LexTexts::ReviewStateName));
    auto* commentLabel = new QLabel(Tq(LexTexts::CommentLabel), body);
    Comment = new QPlainTextEdit(body);
    Comment->setObjectName("Comment");
    Comment->setAccessibleName(Tq(LexTexts::CommentLabel).remove('&').remove(':'));
    // Tab moves focus out of the comment instead of inserting a tab character.
    Comment->setTabChangesFocus(true);
    commentLabel->setBuddy(Comment);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(suggestionsLabel);
    layout->addWidget(SuggestionList, 2);
    layout->addWidget(StateLabel);
    layout->addWidget(commentLabel);
    layout->addWidget(Comment, 1);
    setWidget(body);
    connect(SuggestionList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit SuggestionChosen(SuggestionList->row(item)); });
    connect(Comment, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            emit CommentEdited(Comment->toPlainText());
    });
}

void RowPanel::Show(const std::vector<Suggestion>& suggestions, const QString& state, const QString& comment,
                    bool editable) {
    // m_filling suppresses CommentEdited while Show itself sets the comment, so only the user's
    // typing is reported.
    m_filling = true;
    m_suggestions = suggestions;
    SuggestionList->clear();
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        const Suggestion& s = suggestions[i];
        auto* item = new QListWidgetItem(
            Tq(LexTexts::SuggestionLine,
               {QString::number(i + 1), QString::number(s.Score), Qs(s.Text), Qs(s.Source)}),
            SuggestionList);
        item->setToolTip(Qs(s.Source));
    }
    StateLabel->setText(state);
    // Replacing the text only when it differs avoids a needless textChanged and keeps the cursor
    // where it was.
    if (Comment->toPlainText() != comment)
        Comment->setPlainText(comment);
    Comment->setEnabled(editable);
    m_filling = false;
}
