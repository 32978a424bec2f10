/*
 * A two-column table model over a CustomerList. Text is converted from CP1252 only when the view
 * asks for a cell. SetList replaces the whole list inside a model reset.
 */
#include "archive/ui/customer_list_model.h"

#include "base/ui/qt_text.h"

CustomerListModel::CustomerListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CustomerListModel::SetList(CustomerList list) {
    // The reset makes the attached views drop their indexes and selection.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

void CustomerListModel::SetTitles(const QString& name, const QString& code) {
    m_titles[Name] = name;
    m_titles[Code] = code;
    // Only the name and code sections changed, and those are the only two columns.
    emit headerDataChanged(Qt::Horizontal, Name, Code);
}

int CustomerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_list.Items.size());
}

int CustomerListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const {
    // The row check keeps a stale index from reading past the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CustomerListItem& item = m_list.Items[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Any column other than Name shows the customer code.
        return FromCp1252(index.column() == Name ? item.Nome : item.CodiceCliente);
    case Qt::AccessibleDescriptionRole:
        // The accessible description carries the row's hint, with CR turned into LF.
        return CustomerHintText(CustomerHint(item));
    }
    return {};
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_titles[section];
    return {};
}

QString CustomerHintText(const std::string& hint) {
    // For example, "a\rb" becomes "a\nb".
    return FromCp1252(hint).replace('\r', '\n');
}
