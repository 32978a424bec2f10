/*
 * Sets up the editor's grid view and overrides copying and the closing of editors. SelectedText
 * orders the selected cells through nested sorted maps before joining them. FinishEditing commits
 * and closes an open editor when asked. closeEditor passes the Enter hint on as NoHint and then
 * moves the current cell down itself.
 */
#include "lexmend/ui/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include <map>

TStringAlignGrid::TStringAlignGrid(QWidget* parent) : QTableView(parent) {
    setObjectName("StringGrid1");
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Fixed row heights keep the view fast over hundreds of thousands of rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setShowGrid(true);
}

void TStringAlignGrid::FinishEditing() {
    if (state() != QAbstractItemView::EditingState)
        return;
    // The open editor is found as the widget of the current cell. Its data is committed before it
    // is closed, so typed text reaches the model.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QString TStringAlignGrid::SelectedText() const {
    // Ordered maps sort cells by row, then by column, whatever order selectedIndexes returns. For
    // example, cells (2,1) and (1,2) come out with row 1's line first.
    std::map<int, std::map<int, QString>> cells;
    for (const QModelIndex& index : selectedIndexes())
        cells[index.row()][index.column()] = index.data().toString();
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList line;
        for (const auto& [column, text] : columns)
            line << text;
        lines << line.join('\t');
    }
    return lines.join('\n');
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        QApplication::clipboard()->setText(SelectedText());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringAlignGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter and Return end an edit with this hint; Tab and Escape with others.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (!enter)
        return;
    const QModelIndex current = currentIndex();
    const QModelIndex next = model()->index(current.row() + 1, current.column());
    // At the last row the index below is invalid, and the current cell stays where it is.
    if (next.isValid()) {
        setCurrentIndex(next);
        scrollTo(next);
    }
}
