#pragma once
#include <QPoint>
#include <QString>

class PageGrid;
class QWidget;

// Drives a page grid as a person does: the mouse on a cell, keys on the current cell or
// into its open editor.
namespace GridDriver {
void Click(PageGrid& grid, int row, int column);
void MoveMouseTo(PageGrid& grid, int row, int column);
// Makes the cell current by keyboard focus (no click).
void Focus(PageGrid& grid, int row, int column);
// A key on whatever has the grid's keys now: the open editor, else the grid.
void Key(PageGrid& grid, int key, const QString& text = {});
// Types the text on the current cell, one key at a time, as a keyboard does.
void Type(PageGrid& grid, const QString& text);
void Enter(PageGrid& grid);
// Focus, type and Enter: the text into a cell. clearFirst presses Delete before typing,
// for a cell that holds a text already.
void TypeIntoCell(PageGrid& grid, int row, int column, const QString& text, bool clearFirst = false);
void Wheel(PageGrid& grid, int row, int column, int degrees);
// The editor open in the grid, or nullptr.
QWidget* OpenEditor(PageGrid& grid);
} // namespace GridDriver
