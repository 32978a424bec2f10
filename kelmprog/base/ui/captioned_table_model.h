#pragma once
#include <QAbstractTableModel>
#include <QStringList>

class QTableView;

// A read-only grid's model whose header row holds captions (one per column). A grid
// derives from it, answers data() for its cells and calls RefreshAll() when what it
// shows has changed, so the view keeps its current cell and assistive technology its place.
class CaptionedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetCaptions(const QStringList& captions);
    const QStringList& Captions() const { return m_captions; }

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void RefreshAll();

    // "caption: value": how a cell reads to assistive technology.
    QString CellText(int column, const QString& value) const;

private:
    QStringList m_captions;
};

// Lays a grid out as the read-only grids of the pages look: no row header, one row
// current at a time, arrow keys move between cells, Tab leaves the grid.
void SetUpReadOnlyGrid(QTableView& view, QAbstractItemModel& model, const QString& accessibleName);
