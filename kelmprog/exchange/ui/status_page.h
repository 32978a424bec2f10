#pragma once
#include "exchange/status_state.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <memory>

class HintBar;
class InputsModel;
class LcdDisplay;
class OutputsModel;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class StatusCellsA;
class StatusWorker;
class Ui;
class WarningsModel;
struct ExchangeState;
struct ModuleInfo;

// The live status page. Variant A: on request, the module's serving and neighbour cells
// once a second (the page then owns the port, and may not be left). Variant I: a worker
// thread watches the controller and the page draws what it reports; the installer can
// switch an output and reset the warnings.
class TfrmStato : public QWidget {
    Q_OBJECT
public:
    // mainLcd: the main window's LCD, which loses its stale network line and picture while
    // the page polls the module itself.
    TfrmStato(ExchangeState& ws, Ui& ui, LcdDisplay* mainLcd, QWidget* parent = nullptr);
    ~TfrmStato() override;

    // Variant A: the polling button, and one tick of Timer1.
    void OnPollingButton();
    void OnTimer1();
    // Variant I: Timer2, once after the page is shown: the SIM's PIN, then the worker.
    void OnTimer2();
    // The ON/OFF item of the outputs grid: switches the output of the current row.
    void SwitchOutput();
    // The warnings box's button.
    void ResetWarnings();
    // The outputs grid's pop-up menu at a point of the screen.
    void ShowOutputMenu(const QPoint& globalPosition);

    bool WorkerRunning() const;
    // The worker has told the page something it has not drawn yet.
    bool MessagesWaiting() const { return m_posted.load() > m_handled; }
    // The pictures shown now: index into the status image list (-1 none), activity phase.
    int StatusPictureIndex() const { return m_statusPicture; }
    int SupplyPictureIndex() const { return m_supplyPicture; }
    int ActivityPhase() const { return m_activity; }

    const WarningsModel& Warnings() const { return *m_warnings; }
    const InputsModel& Inputs() const { return *m_inputs; }
    const OutputsModel& Outputs() const { return *m_outputs; }

    // Module labels (75 to 79), variant A cell group and its polling button, timers.
    std::array<QLabel*, 5> ModuleLabels{};
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* cellsGroup = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    StatusCellsA* Cells = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    // Variant I panels: the controller and display beside the module, and the grids.
    QWidget* panelMonitor = nullptr;
    QWidget* panelI = nullptr;
    QLabel* lblFirmware = nullptr;
    LcdDisplay* lcd = nullptr;
    QLabel* imgStatus = nullptr;
    QLabel* imgSupply = nullptr;
    QLabel* imgActivity = nullptr;
    QTableView* hgOut = nullptr;
    QTableView* hgIn = nullptr;
    QTableView* hgWarn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OnOff1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* edSms = nullptr;
    QLineEdit* edReport = nullptr;
    HintBar* StaticText1 = nullptr;

signals:
    // After the page has drawn a message of the worker.
    void statusMessageHandled(int code, int value);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildModuleGroup();
    QWidget* BuildCellsGroup();
    QWidget* BuildPanelI();
    QWidget* BuildMonitorBox();
    QWidget* BuildOutputsBox();
    QWidget* BuildInputsBox();
    QWidget* BuildWarningsBox();
    QWidget* BuildTimersBox();
    QString Text(int n) const;
    void ShowModule(const ModuleInfo& info);
    void Stop();

    // Variant I (status_page_i.cpp).
    void OnStatusMessage(StatusMessage message);
    void ShowLcd(const StatusSnapshot& snapshot);
    void ShowTimers(const Tag_StatoDispositivo& status);
    void SetStatusPicture(int index);
    void SetSupplyPicture(int index);
    void QueueCommand(std::uint8_t command);

    ExchangeState& m_ws;
    Ui& m_ui;
    LcdDisplay* m_mainLcd;
    WarningsModel* m_warnings = nullptr;
    InputsModel* m_inputs = nullptr;
    OutputsModel* m_outputs = nullptr;
    std::unique_ptr<StatusWorker> m_worker;
    std::atomic<int> m_posted{0};
    int m_handled = 0;
    int m_activity = 0;
    int m_statusPicture = -1;
    int m_supplyPicture = -1;
    bool m_shownOnce = false;
    bool m_stopped = false;
    bool m_pollingHere = false;
};
