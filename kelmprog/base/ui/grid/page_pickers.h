#pragma once

class QDateEdit;
class QTimeEdit;
class QWidget;

// The pages' date and time pickers: a date with its calendar, a time of day shown as
// "HH.mm".
QDateEdit* NewDatePicker(QWidget* parent);
QTimeEdit* NewTimePicker(QWidget* parent);
