/*
 * Table model for one call grid, giving each row's number, name and phone number. It always keeps
 * at least one row, which is blank when the grid is empty.
 */
#include "exchange/ui/call_grid_model.h"

#include "base/ui/qt_text.h"

void CallGridModel::SetGrid(const CallGrid& grid) {
    beginResetModel();
    // An empty grid becomes one blank row, as m_grid starts, so the view never has zero rows.
    m_grid = grid.empty() ? CallGrid{CallGridRow{}} : grid;
    endResetModel();
}

int CallGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_grid.size());
}

QVariant CallGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const CallGridRow& row = m_grid[std::size_t(index.row())];
    const std::string* const cells[] = {&row.RowNumber, &row.Label, &row.Number};
    // A row marked Unnamed holds its label in the program's language; every other cell is
    // Windows-1252 text.
    const bool language = index.column() == Label && row.Unnamed;
    const QString text = language ? FromLanguage(row.Label) : FromCp1252(*cells[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::AccessibleTextRole:
        return CellText(index.column(), text);
    case Qt::TextAlignmentRole:
        return index.column() == RowNumber ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}
