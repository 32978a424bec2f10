#pragma once
#include <QTableView>

// The editor's grid. Ctrl+C copies the selected cells (rows by line, cells by tab), a
// command that changes texts first finishes the edit under way, and Enter in an editor
// commits it and moves to the same column of the next row, as translation editors do:
// the next keystroke goes to the next text, never over the one just typed.
class TStringAlignGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);
    void FinishEditing();
    QString SelectedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};
