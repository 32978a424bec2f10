#pragma once
#include "archive/customer_list.h"

#include <QAbstractTableModel>

// The customer list as a two-column table (name, code) for a view: the rows are the
// archive's list itself, turned into text only for the rows the view shows, so a list of
// 32000 customers is shown at once instead of being copied into 32000 widget items.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Code, ColumnCount };

    explicit CustomerListModel(QObject* parent = nullptr);

    // Replaces the rows; the view's selection goes with them.
    void SetList(CustomerList list);
    const CustomerList& List() const { return m_list; }
    void SetTitles(const QString& name, const QString& code);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CustomerList m_list;
    QString m_titles[ColumnCount];
};

// The hint of a list row as a tooltip: its carriage returns as line breaks.
QString CustomerHintText(const std::string& hint);
