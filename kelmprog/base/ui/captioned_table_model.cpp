/*
 * Keeps a read-only grid's column captions and answers column count, header text and flags from
 * them, while rows and cells come from the derived model. A change in the number of captions
 * resets the model, because views must relearn the columns. A change that keeps the count only
 * announces new header text, so the current cell and selection survive.
 */
#include "base/ui/captioned_table_model.h"

#include <QHeaderView>
#include <QTableView>

void CaptionedTableModel::SetCaptions(const QStringList& captions) {
    const bool sameCount = captions.size() == m_captions.size();
    if (!sameCount)
        beginResetModel();
    m_captions = captions;
    if (!sameCount)
        endResetModel();
    else if (!captions.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(captions.size()) - 1);
}

int CaptionedTableModel::columnCount(const QModelIndex& parent) const {
    // Only the root has columns; any child index has none, as a flat table needs.
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant CaptionedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) &&
        section >= 0 && section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CaptionedTableModel::flags(const QModelIndex& index) const {
    // Cells can be current and selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CaptionedTableModel::RefreshAll() {
    // An empty grid emits nothing, because index(0, 0) would be invalid with no rows or columns.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString CaptionedTableModel::CellText(int column, const QString& value) const {
    // A column without a caption, or outside the captions, reads as the bare value: with three
    // captions, CellText(5, "12") gives "12".
    const QString caption = column >= 0 && column < m_captions.size() ? m_captions[column] : QString();
    if (caption.isEmpty())
        return value;
    return caption + ": " + value;
}

void SetUpReadOnlyGrid(QTableView& view, QAbstractItemModel& model, const QString& accessibleName) {
    view.setModel(&model);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setTabKeyNavigation(false);
    view.setFocusPolicy(Qt::StrongFocus);
    view.setAlternatingRowColors(true);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.horizontalHeader()->setStretchLastSection(true);
    view.setAccessibleName(accessibleName);
}
