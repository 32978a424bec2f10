#pragma once
#include "base/ui/captioned_table_model.h"
#include "exchange/call_lists.h"

// One call grid (received, missed or dialled calls): row number, name, number.
class CallGridModel : public CaptionedTableModel {
    Q_OBJECT
public:
    enum Column { RowNumber, Label, Number, ColumnCount };

    using CaptionedTableModel::CaptionedTableModel;

    void SetGrid(const CallGrid& grid);
    const CallGrid& Grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    CallGrid m_grid{CallGridRow{}};
};
