#pragma once
#include "config/image_types.h"

#include <QGroupBox>

#include <string>

class PageForm;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
struct AppState;

// The group of a periodic report, as the SMS page (periodic SMS) and the digital
// communicator page (test report) have it: the first date, the first time of day ("HH.mm")
// and the interval as days, hours and minutes, each box held to its range on every change.
class PeriodicGroup : public QGroupBox {
    Q_OBJECT
public:
    // `names`: the object names of the date, time, days, hours and minutes controls.
    PeriodicGroup(const AppState& app, const char* const (&names)[5], QWidget* parent = nullptr);

    void SetCaptions(const QString& title, const std::string& hint);
    void Fill(TDateTime date, TDateTime time, const std::string& days, const std::string& hours,
              const std::string& minutes);
    // The pickers' date and time of day into the two moments (what they do not show stays).
    void Read(TDateTime& date, TDateTime& time) const;
    std::string Days() const;
    std::string Hours() const;
    std::string Minutes() const;

    // The group and every control inside it.
    void SetWorking(bool working);
    // The first date and time with their labels (the interval stays as the group is).
    void SetFirstStartEnabled(bool enabled);

    QDateEdit& DatePicker() const { return *m_date; }
    QTimeEdit& TimePicker() const { return *m_time; }

private:
    QLineEdit* NewBox(const char* name, int digits, int max);

    const AppState& m_app;
    QLabel* m_dateLabel;
    QDateEdit* m_date;
    QLabel* m_timeLabel;
    QTimeEdit* m_time;
    QLabel* m_intervalLabel;
    QLineEdit* m_boxes[3];
    QLabel* m_units[3];
};
