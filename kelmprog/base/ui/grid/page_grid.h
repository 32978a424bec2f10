#pragma once
#include "base/ui/grid/grid_model.h"

#include <QTableView>

class QKeyEvent;

class BandedHeader;
class GridDelegate;
class QLabel;

// The grid of an editing page or screen: a QTableView over a GridModel, with the
// toolkit's delegate and banded header.
//
//   auto* grid = new PageGrid(rules, ws.Text(Texts::NotAvailable), parent);
//   grid->setObjectName("StringGrid1");           // the form's control name
//   grid->FitRows();                              // small grids: as high as their rows
//   connect(grid, &PageGrid::changed, ...);       // the rules changed the image
//
// The keyboard: the arrow, page, Home and End keys move between cells; Tab and Shift+Tab
// leave the grid for the next or previous control (while a cell is being edited they end
// the edit and go on to the next cell, as Qt's item views do), and Ctrl+Tab or
// Ctrl+Shift+Tab always leave it. Every column has a name for screen readers: its
// header, or the name its rules give a column without a caption.
//
// A mouse click or Space on a tick or polarity cell asks the rules' Click(); a click or
// Space on an editable drop-down cell opens its list; typing into a text cell opens its
// editor through the rules' key filter. The navigation flag: arrow, page and Tab keys and
// the wheel set it, mouse movement and a mouse press clear it, and a click reported while
// it is set does nothing; moving the current cell never changes a cell. The hint of the
// cell under the mouse, and of the current cell when it moves, goes to the page as a
// status tip (its long part) and a tool tip (its short part). A header whose column has a
// note (GridRules::HeaderNote) shows it in a small label 70 pixels left of the pointer
// while the pointer is over that header; the label hides as soon as it leaves.
class PageGrid : public QTableView {
    Q_OBJECT
public:
    // `notAvailable` is what a grey cell says to a screen reader.
    PageGrid(GridRules& rules, const std::string& notAvailable, QWidget* parent = nullptr);

    GridModel& Model() const { return *m_model; }
    BandedHeader& Header() const { return *m_header; }

    // Every cell again from the rules (after the page loaded its values).
    void Refresh();
    // Columns, headers and bands again from the rules.
    void ReloadColumns();
    // Writes an open editor's text through the rules and closes it (the page is closing
    // or the image is about to be read).
    void CommitEdits();
    bool Navigating() const { return m_navigating; }
    // Gives the focus to the next (or previous) control after the grid.
    void LeaveGrid(bool forward);

    // A small grid takes the height of its header and rows, not more.
    void FitRows();
    // The width and height that show every column and row.
    QSize ContentSize() const;
    QSize sizeHint() const override;
    // The floating note over the headers (hidden while the pointer is elsewhere).
    QLabel& HeaderNoteLabel() const { return *m_note; }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Typing on a cell without an editor does not jump elsewhere.
    void keyboardSearch(const QString&) override {}

private:
    void OnClicked(const QModelIndex& index);
    void Activate(const QModelIndex& index);
    void OpenChoice(const QModelIndex& index);
    void ShowHeaderNote(const QPoint& at);
    void ApplySizes();
    void ApplyWidths();
    double Scale() const;
    int DesignedWidth(int column) const;
    int LeastWidth(int column) const;
    int ContentHeight() const;

    GridModel* m_model;
    GridDelegate* m_delegate;
    BandedHeader* m_header;
    QLabel* m_note;
    bool m_navigating = false;
    bool m_fitRows = false;
    bool m_applying = false;
};

// Ctrl+Tab or Ctrl+Shift+Tab: the keys that leave a grid even from an editor.
bool LeavesGrid(const QKeyEvent& event);
