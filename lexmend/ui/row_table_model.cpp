#include "lexmend/ui/row_table_model.h"

#include "common/cp1252.h"
#include "lexmend/display_checks.h"

#include <QColor>
#include <QFont>

#include <algorithm>

namespace {
QString Text(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

const QColor kTextColour(Qt::darkBlue);
const QColor kReadOnlyColour(0xC0, 0xC0, 0xC0);
const QColor kHighlightColour(Qt::red);
} // namespace

RowTableModel::RowTableModel(LanguageDocument& doc, const DeviceTypeNameTable& names, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_names(names) {}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_doc.RowCount());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= m_doc.RowCount())
        return {};
    const std::size_t row = std::size_t(index.row());
    const DocumentRow& r = m_doc.Row(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == NumberColumn)
            return QString::number(qulonglong(row + 1));
        return Text(index.column() == OriginColumn ? r.Origin : r.Destination);
    case Qt::ForegroundRole:
        if (r.Highlighted)
            return kHighlightColour;
        return r.Style == RowStyle::Plain ? kTextColour : kReadOnlyColour;
    case Qt::FontRole:
        if (r.Style == RowStyle::ReadOnlyItalic) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == OriginColumn) {
            const std::string hint = CellHint(m_doc, m_names, row);
            return hint.empty() ? QVariant() : QVariant(Text(hint));
        }
        return {};
    }
    return {};
}

bool RowTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.column() != DestinationColumn)
        return false;
    const std::size_t row = std::size_t(index.row());
    const std::string text = Utf8ToCp1252(value.toString().toStdString());
    if (text == m_doc.Row(row).Destination)
        return true;
    m_doc.SetDestination(row, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit DestinationEdited(index.row());
    return true;
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The origin column opens an editor too, a read-only one, so part of a text can be
    // selected and copied; the delegate makes it so.
    if (index.column() == OriginColumn)
        return base | Qt::ItemIsEditable;
    if (index.column() == DestinationColumn && !m_doc.ReadOnly(std::size_t(index.row())))
        return base | Qt::ItemIsEditable;
    return base;
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OriginColumn:
        return QString("Origin\n%1").arg(QString::fromStdString(m_doc.OriginLanguage()));
    case DestinationColumn:
        return QString("Destination\n%1").arg(QString::fromStdString(m_doc.DestinationLanguage()));
    }
    return QString("\n");
}

void RowTableModel::Reload() {
    beginResetModel();
    endResetModel();
}

void RowTableModel::RangeChanged(std::size_t first, std::size_t end) {
    if (first < end)
        emit dataChanged(index(int(first), 0), index(int(end - 1), ColumnCount - 1));
}

void RowTableModel::RowsChanged(const std::vector<std::size_t>& rows) {
    // One signal for the span: a Copy over 100 000 scattered rows would otherwise send
    // 100 000, and the view repaints only what is on screen either way.
    if (!rows.empty())
        RangeChanged(*std::min_element(rows.begin(), rows.end()),
                     *std::max_element(rows.begin(), rows.end()) + 1);
}

void RowTableModel::HeadersChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
