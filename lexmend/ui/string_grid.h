#pragma once
#include <QTableView>

// The editor's grid. Ctrl+C copies the selected cells (rows by line, cells by tab), and
// a command that changes texts first finishes the edit under way.
class TStringAlignGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);
    void FinishEditing();
    QString SelectedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
