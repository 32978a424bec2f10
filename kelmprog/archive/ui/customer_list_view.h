#pragma once
#include "archive/customer_list.h"

#include <QString>

class QTreeWidget;

// Shows a customer list in a two-column list widget (name, code). The list's rows keep
// their hints and serials by position in the CustomerList the caller keeps beside it.
void ShowCustomerList(QTreeWidget& widget, const CustomerList& list);

// The hint of a list row as a tooltip: its carriage returns as line breaks.
QString CustomerHintText(const std::string& hint);
