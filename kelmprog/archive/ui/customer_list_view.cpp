/*
 * Fills a list widget with the customer rows in one batch, in list order, with repainting turned
 * off while the rows are added.
 */
#include "archive/ui/customer_list_view.h"

#include "base/ui/qt_text.h"

#include <QTreeWidget>

void ShowCustomerList(QTreeWidget& widget, const CustomerList& list) {
    widget.setUpdatesEnabled(false);
    widget.clear();
    QList<QTreeWidgetItem*> items;
    // Reserving room for every row avoids regrowing the list while it fills.
    items.reserve(qsizetype(list.Items.size()));
    for (const auto& row : list.Items)
        items.append(new QTreeWidgetItem(QStringList{FromCp1252(row.Nome), FromCp1252(row.CodiceCliente)}));
    widget.addTopLevelItems(items);
    widget.setUpdatesEnabled(true);
}

QString CustomerHintText(const std::string& hint) {
    return FromCp1252(hint).replace('\r', '\n');
}
