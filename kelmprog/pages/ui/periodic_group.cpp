/*
 * Builds the group of a periodic report: a date picker, a time picker and three digit boxes for
 * days, hours and minutes, each with a label, laid out in a three-row grid. The owning form calls
 * SetCaptions once, Fill to show stored values, and Read with the three getters to take them back.
 * It calls SetWorking before SetFirstStartEnabled, since the latter looks at the group's own
 * enabled state.
 */
#include "pages/ui/periodic_group.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/grid/page_form.h"
#include "base/ui/grid/page_pickers.h"
#include "base/ui/qt_text.h"
#include "config/date_time.h"
#include "pages/periodic_start.h"
#include "pages/ui/clamp_edit_value.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Same order as m_boxes: days, hours, minutes.
constexpr int kUnitTexts[] = {Texts::UnitDays, Texts::UnitHours, Texts::UnitMinutes};

} // namespace

PeriodicGroup::PeriodicGroup(const AppState& app, const char* const (&names)[5], QWidget* parent)
    : QGroupBox(parent), m_app(app) {
    m_dateLabel = new QLabel(this);
    m_date = NewDatePicker(this);
    m_date->setObjectName(names[0]);
    m_timeLabel = new QLabel(this);
    m_time = NewTimePicker(this);
    m_time->setObjectName(names[1]);
    m_intervalLabel = new QLabel(this);
    // Days take up to three digits, hours and minutes two; each box's upper bound comes from its
    // own constant.
    m_boxes[0] = NewBox(names[2], 3, kIntervalDaysMax);
    m_boxes[1] = NewBox(names[3], 2, kIntervalHoursMax);
    m_boxes[2] = NewBox(names[4], 2, kIntervalMinutesMax);
    m_dateLabel->setBuddy(m_date);
    m_timeLabel->setBuddy(m_time);
    m_intervalLabel->setBuddy(m_boxes[0]);

    // Labels sit in column 0. The stretch on column 4 keeps the controls at the left, and the
    // stretch on row 3 keeps the rows at the top.
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_dateLabel, 0, 0);
    layout->addWidget(m_date, 0, 1, 1, 4);
    layout->addWidget(m_timeLabel, 1, 0);
    layout->addWidget(m_time, 1, 1, 1, 2);
    layout->addWidget(m_intervalLabel, 2, 0);
    auto* interval = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_units[i] = new QLabel(this);
        interval->addWidget(m_boxes[i]);
        interval->addWidget(m_units[i]);
    }
    interval->addStretch(1);
    layout->addLayout(interval, 2, 1, 1, 4);
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(3, 1);
}

QLineEdit* PeriodicGroup::NewBox(const char* name, int digits, int max) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(digits);
    // The width fits one more zero than the box holds, plus 12 pixels: a three-digit days box is
    // sized for "0000".
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 12);
    // textEdited fires only on the user's edits, so text set by Fill is not clamped. The box is
    // the context object, so the connection goes away with it.
    connect(box, &QLineEdit::textEdited, box, [box, max] { ClampEditValue(*box, 0, max); });
    return box;
}

void PeriodicGroup::SetCaptions(const QString& title, const std::string& hint) {
    setTitle(title);
    PageForm::SetHint(*this, hint);
    const QString captions[] = {WithoutAccelerators(m_app.Text(Texts::FirstDate)),
                                WithoutAccelerators(m_app.Text(Texts::FirstTime)),
                                WithoutAccelerators(m_app.Text(Texts::Interval))};
    m_dateLabel->setText(captions[0]);
    m_date->setAccessibleName(captions[0]);
    m_timeLabel->setText(captions[1]);
    m_time->setAccessibleName(captions[1]);
    m_intervalLabel->setText(captions[2]);
    for (int i = 0; i < 3; ++i) {
        const QString unit = WithoutAccelerators(m_app.Text(kUnitTexts[i]));
        m_units[i]->setText(unit);
        // Each box is named by the interval caption and its unit, joined by " - ".
        m_boxes[i]->setAccessibleName(captions[2] + " - " + unit);
        PageForm::SetHint(*m_boxes[i], hint);
    }
    PageForm::SetHint(*m_date, hint);
    PageForm::SetHint(*m_time, hint);
}

// Only the date part of date and the hour and minute of time are shown; seconds are dropped.
void PeriodicGroup::Fill(TDateTime date, TDateTime time, const std::string& days, const std::string& hours,
                         const std::string& minutes) {
    const DateTimeParts d = DecodeDateTime(date);
    const DateTimeParts t = DecodeDateTime(time);
    m_date->setDate(QDate(d.Year, d.Month, d.Day));
    m_time->setTime(QTime(t.Hour, t.Minute));
    m_boxes[0]->setText(FromCp1252(days));
    m_boxes[1]->setText(FromCp1252(hours));
    m_boxes[2]->setText(FromCp1252(minutes));
}

void PeriodicGroup::Read(TDateTime& date, TDateTime& time) const {
    const QDate d = m_date->date();
    const QTime t = m_time->time();
    SetDatePart(date, d.year(), d.month(), d.day());
    SetHourMinute(time, t.hour(), t.minute());
}

std::string PeriodicGroup::Days() const {
    return ToCp1252(m_boxes[0]->text());
}

std::string PeriodicGroup::Hours() const {
    return ToCp1252(m_boxes[1]->text());
}

std::string PeriodicGroup::Minutes() const {
    return ToCp1252(m_boxes[2]->text());
}

void PeriodicGroup::SetWorking(bool working) {
    // A disabled group box disables its children; each is set too, so they say so alone.
    setEnabled(working);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(working);
}

// A control is enabled only when asked and when the group itself is enabled: after
// SetWorking(false), SetFirstStartEnabled(true) still leaves all four disabled.
void PeriodicGroup::SetFirstStartEnabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(m_dateLabel), static_cast<QWidget*>(m_date),
                             static_cast<QWidget*>(m_timeLabel), static_cast<QWidget*>(m_time)})
        control->setEnabled(enabled && isEnabled());
}
