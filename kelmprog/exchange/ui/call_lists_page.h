#pragma once
#include <QWidget>

class CallGridModel;
class HintBar;
class QGroupBox;
class QPushButton;
class QTableView;
class Ui;
struct ExchangeState;

// The call-lists page: the calls the module received, missed and (variant I) dialled,
// read when the installer presses Load.
class TfrmChiamate : public QWidget {
    Q_OBJECT
public:
    TfrmChiamate(ExchangeState& ws, Ui& ui, QWidget* parent = nullptr);

    // The load button.
    void LoadCallLists();

    QPushButton* SpeedButton4;
    QGroupBox* groupRicevute;
    QGroupBox* groupPerse;
    QGroupBox* groupEffettuate;
    QTableView* gRicevute;
    QTableView* gPerse;
    QTableView* gEffettuate;
    HintBar* StaticText1;

    const CallGridModel& Received() const { return *m_received; }
    const CallGridModel& Missed() const { return *m_missed; }
    const CallGridModel& Dialled() const { return *m_dialled; }

private:
    QGroupBox* AddGrid(int captionText, CallGridModel*& model, QTableView*& view, const char* name);

    ExchangeState& m_ws;
    Ui& m_ui;
    CallGridModel* m_received = nullptr;
    CallGridModel* m_missed = nullptr;
    CallGridModel* m_dialled = nullptr;
};
