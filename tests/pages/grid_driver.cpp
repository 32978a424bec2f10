/*
 * Drives a page grid through real Qt input events, so tests meet the grid as a person does. Mouse
 * helpers aim at a cell's centre from CellCentre and send to the grid's viewport, which is where
 * an item view receives the mouse. Key helpers send to the editor OpenEditor finds, or to the grid
 * when none is open. Every helper ends with processEvents, so queued updates have run before the
 * test checks anything. TypeIntoCell chains Focus, an optional Delete, Type and Enter in that
 * order.
 */
#include "tests/pages/grid_driver.h"

#include "base/ui/grid/page_grid.h"
#include "tests/pages/page_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace GridDriver {

// Moves the pointer onto the cell before clicking, as a person's hand would, so hover state
// matches the click.
void Click(PageGrid& grid, int row, int column) {
    const QPoint at = CellCentre(grid, row, column);
    QTest::mouseMove(grid.viewport(), at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A plain move with no button held, for behaviour that follows the pointer, such as status hints.
void MoveMouseTo(PageGrid& grid, int row, int column) {
    const QPoint at = CellCentre(grid, row, column);
    QMouseEvent move(QEvent::MouseMove, at, grid.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QApplication::processEvents();
}

// Makes the cell current without any mouse event, so no click handling runs.
void Focus(PageGrid& grid, int row, int column) {
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    QApplication::processEvents();
}

// Returns the first visible line edit or combo box inside the viewport; hidden ones don't count.
QWidget* OpenEditor(PageGrid& grid) {
    for (QWidget* child : grid.viewport()->findChildren<QWidget*>())
        if (child->isVisible() && (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child)))
            return child;
    return nullptr;
}

void Key(PageGrid& grid, int key, const QString& text) {
    QWidget* target = OpenEditor(grid);
    QTest::keyClick(target ? target : static_cast<QWidget*>(&grid), Qt::Key(key), Qt::NoModifier,
                    text.isEmpty() ? -1 : 0);
    QApplication::processEvents();
}

// The target is looked up again for each character, so once a key opens an editor the remaining
// keys go into it.
void Type(PageGrid& grid, const QString& text) {
    for (const QChar c : text) {
        QWidget* target = OpenEditor(grid);
        // Key code 0 with the character as text, so the receiver goes by the text alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target ? target : static_cast<QWidget*>(&grid), &press);
        QApplication::sendEvent(target ? target : static_cast<QWidget*>(&grid), &release);
        QApplication::processEvents();
    }
}

void Enter(PageGrid& grid) {
    Key(grid, Qt::Key_Return);
}

void TypeIntoCell(PageGrid& grid, int row, int column, const QString& text, bool clearFirst) {
    Focus(grid, row, column);
    if (clearFirst)
        Key(grid, Qt::Key_Delete);
    Type(grid, text);
    Enter(grid);
}

// Qt counts wheel turns in eighths of a degree, hence degrees times 8.
void Wheel(PageGrid& grid, int row, int column, int degrees) {
    const QPoint at = CellCentre(grid, row, column);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    QApplication::processEvents();
}

} // namespace GridDriver
