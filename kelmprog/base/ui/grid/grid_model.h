#pragma once
#include "base/grid_rules.h"

#include <QAbstractTableModel>

// The Qt model of one page grid: every cell as its GridRules describe it, in the roles
// the view, the delegate and accessibility clients read.
//   DisplayRole         the cell's text; "L" or "H" for a polarity cell
//   CheckStateRole      tick cells (not grey): checked or not
//   AccessibleTextRole  what a screen reader says: the text, the column's name for a
//                       tick, "L"/"H", or "not available" (text 164) for a grey cell
//   ToolTipRole         the hint's short part; StatusTipRole its long part
//   KindRole, GreyRole  for the delegate
// Changes go through the rules: setData with CheckStateRole is a click (what an
// assistive tool's toggle does), EditRole on a Text cell the editor's text, on a Choice
// cell the chosen item's index.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // CellKind as int
        GreyRole,
        PolarityRole,
        ChoicesRole, // QStringList of a Choice cell's items
    };

    // `notAvailable` is what a grey cell says to a screen reader.
    GridModel(GridRules& rules, QString notAvailable, QObject* parent = nullptr);

    GridRules& Rules() const { return m_rules; }
    GridCell CellAt(const QModelIndex& index) const;
    const std::vector<GridColumn>& ColumnSpecs() const { return m_columns; }
    const std::vector<GridBand>& BandSpecs() const { return m_bands; }
    // What a screen reader calls a column: its accessible name, its caption, or the words
    // of the band over it. Never empty for the pages' grids.
    std::string AccessibleColumnName(int section) const;

    // A click or Space on a cell: asks the rules, and shows the grid again when they changed it.
    bool Click(const QModelIndex& index);
    // The rules changed the image outside the grid's own actions: show every cell again.
    void Refresh();
    // Columns and bands again from the rules (a language change, a firmware change).
    void ReloadColumns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The rules changed something (the page may show it elsewhere too).
    void changed();

private:
    void Changed(bool changed);

    GridRules& m_rules;
    QString m_notAvailable;
    std::vector<GridColumn> m_columns;
    std::vector<GridBand> m_bands;
};
