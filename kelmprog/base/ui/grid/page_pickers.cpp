/*
 * Makes the pages' date and time editors: the date editor opens a calendar popup, and the time
 * editor shows 24-hour hours and minutes.
 */
#include "base/ui/grid/page_pickers.h"

#include <QDateEdit>
#include <QTimeEdit>

QDateEdit* NewDatePicker(QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* NewTimePicker(QWidget* parent) {
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat("HH.mm");
    return picker;
}
