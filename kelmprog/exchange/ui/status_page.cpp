#include "exchange/ui/status_page.h"

#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/hint_bar.h"
#include "base/ui/icons.h"
#include "base/ui/lcd_display.h"
#include "base/ui/qt_text.h"
#include "exchange/exchange_state.h"
#include "exchange/status_tick_a.h"
#include "exchange/status_view.h"
#include "exchange/status_worker.h"
#include "exchange/ui/status_cells_a.h"
#include "exchange/ui/status_grids.h"
#include "link/at_link.h"
#include "link/polling.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Both timers are single-shot with this interval, so each period is counted from the end of the
// previous run.
constexpr int kTimerMs = 1000;
// Captions in the order of ModuleLabels; ShowModule decides which ModuleInfo slot each label
// shows.
constexpr int kModuleLabels[] = {Texts::ModuleModel, Texts::ModuleManufacturer, Texts::ModuleSoftware,
                                 Texts::ModuleImei, Texts::ModuleSim};
} // namespace

TfrmStato::TfrmStato(ExchangeState& ws, Ui& ui, LcdDisplay* mainLcd, QWidget* parent)
    : QWidget(parent), m_ws(ws), m_ui(ui), m_mainLcd(mainLcd) {
    setObjectName("TfrmStato");
    setWindowTitle(Text(Texts::CallListsCaption));
    setAccessibleName(Text(Texts::PageStatus));
    // The lambda captures ws by reference, so the ExchangeState must outlive the models that keep
    // it.
    const auto text = [&ws](int n) { return ws.Text(n); };
    m_warnings = new WarningsModel(text, this);
    m_inputs = new InputsModel(text, this);
    m_outputs = new OutputsModel(text, this);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(kTimerMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmStato::OnTimer1);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(kTimerMs);
    connect(Timer2, &QTimer::timeout, this, &TfrmStato::OnTimer2);

    auto* top = new QHBoxLayout;
    top->addWidget(BuildModuleGroup());
    top->addWidget(BuildMonitorBox(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(BuildCellsGroup(), 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(BuildPanelI(), 1);
    StaticText1 = new HintBar(*this);
    layout->addWidget(StaticText1);

    // Cleared so the first press of the polling button starts polling instead of stopping it.
    m_ws.StatusPolling = false;
    const bool variantI = ws.IsVariantI();
    cellsGroup->setVisible(!variantI);
    panelMonitor->setVisible(variantI);
    panelI->setVisible(variantI);
    StaticText1->setVisible(variantI);
    if (variantI) {
        // The worker tells what it found; it posts from its own thread, the page draws in its.
        m_worker = std::make_unique<StatusWorker>(ws, [this](StatusMessage message) {
            ++m_posted;
            QMetaObject::invokeMethod(
                this, [this, message] { OnStatusMessage(message); }, Qt::QueuedConnection);
        });
    } else {
        // Variant A has no worker, so the module's identity is read here once.
        ShowModule(PolledModuleInfo(ws));
    }
}

TfrmStato::~TfrmStato() {
    // Closed without its close event (the window going away): nothing may keep the port.
    if (m_pollingHere) {
        Timer1->stop();
        StopStatusPollingA(m_ws);
    }
    if (m_worker && !m_stopped) {
        SilentUi quiet;
        m_worker->Stop(quiet);
    }
}

QString TfrmStato::Text(int n) const {
    return FromLanguage(m_ws.Text(n));
}

QWidget* TfrmStato::BuildModuleGroup() {
    GroupBox1 = new QGroupBox(Text(Texts::ModuleGroup), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* form = new QFormLayout(GroupBox1);
    // ModuleLabels and kModuleLabels both hold five entries and must stay the same length; the
    // value labels are named lblModule0 to lblModule4.
    for (std::size_t i = 0; i < ModuleLabels.size(); ++i) {
        auto* caption = new QLabel(Text(kModuleLabels[i]), GroupBox1);
        auto* value = new QLabel(GroupBox1);
        value->setObjectName(QString("lblModule%1").arg(i));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setAccessibleName(caption->text());
        caption->setBuddy(value);
        form->addRow(caption, value);
        ModuleLabels[i] = value;
    }
    return GroupBox1;
}

QWidget* TfrmStato::BuildCellsGroup() {
    cellsGroup = new QGroupBox(Text(Texts::CellsGroup), this);
    cellsGroup->setObjectName("cellsGroup");
    SpeedButton1 = new QToolButton(cellsGroup);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setCheckable(true);
    SpeedButton1->setIcon(ActivityImage(0));
    SpeedButton1->setIconSize(QSize(24, 24));
    SpeedButton1->setAccessibleName(Text(Texts::CellsGroup));
    SpeedButton1->setToolTip(Text(Texts::CellsGroup));
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmStato::OnPollingButton);
    Cells = new StatusCellsA(cellsGroup);
    auto* layout = new QHBoxLayout(cellsGroup);
    layout->addWidget(SpeedButton1, 0, Qt::AlignTop);
    layout->addWidget(Cells);
    return cellsGroup;
}

void TfrmStato::ShowModule(const ModuleInfo& info) {
    // The polling thread keeps the model first, the identification of a variant I module
    // its manufacturer: each label shows what it names.
    const bool makerFirst = m_ws.IsVariantI();
    for (std::size_t i = 0; i < ModuleLabels.size(); ++i) {
        // Variant I: label 0 reads slot 1 and label 1 reads slot 0, labels 2 to 4 their own slots.
        // Variant A: label i always reads slot i.
        const std::size_t slot = makerFirst && i < 2 ? 1 - i : i;
        ModuleLabels[i]->setText(FromCp1252(info[slot]));
    }
}

void TfrmStato::OnPollingButton() {
    Guarded(m_ui, [this] {
        // A press while polling stops it: Timer1 goes first so no tick follows StopStatusPollingA,
        // and m_pollingHere is cleared so the destructor does not stop it again.
        if (m_ws.StatusPolling) {
            Timer1->stop();
            m_pollingHere = false;
            StopStatusPollingA(m_ws);
            SpeedButton1->setChecked(false);
            return;
        }
        // Without the module's identity the polling thread has not reached it yet.
        const bool identified = !ModuleLabels[0]->text().isEmpty() && !ModuleLabels[1]->text().isEmpty() &&
                                !ModuleLabels[2]->text().isEmpty();
        // Clicking a checkable button has already toggled it, so a refused start unchecks it
        // again.
        if (!identified || !StartStatusPollingA(m_ws, m_ui)) {
            SpeedButton1->setChecked(false);
            return;
        }
        m_pollingHere = true;
        SpeedButton1->setChecked(true);
        if (m_mainLcd) {
            // The main window's network line and signal would be stale until polling resumes.
            m_mainLcd->SetLine(LcdDisplay::kLinkLine2, {});
            m_mainLcd->SetPicture({});
        }
        // The first tick comes one interval after the press.
        Timer1->start();
    });
}

void TfrmStato::OnTimer1() {
    // Polling may have stopped after the timer was armed; then no tick runs.
    if (!m_ws.StatusPolling)
        return;
    Guarded(m_ui, [this] {
        AtLink link(m_ws, m_ui);
        Cells->Apply(StatusTickA(link), m_ws.Paths.BitmapDir);
    });
    // The next tick comes a second after this one ended.
    if (m_ws.StatusPolling)
        Timer1->start();
}

void TfrmStato::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Timer2 starts only on the first show and only with a worker, so showing the page again does
    // not start the worker again.
    if (m_worker && !m_shownOnce)
        Timer2->start();
    m_shownOnce = true;
}

void TfrmStato::closeEvent(QCloseEvent* event) {
    // Stays false unless the check runs and allows leaving, so the close is ignored otherwise.
    bool allowed = false;
    Guarded(m_ui, [&] { allowed = StatusLeaveAllowed(m_ws, m_ui); });
    if (!allowed) {
        event->ignore();
        return;
    }
    Stop();
    event->accept();
}

void TfrmStato::Stop() {
    // Stops a pending Timer2 so a close before its first tick does not start the worker
    // afterwards.
    Timer2->stop();
    // Also after a worker that ended by itself or never started: the port is closed.
    if (m_worker && !m_stopped)
        Guarded(m_ui, [this] { m_worker->Stop(m_ui); });
    // Set even without a worker; OnTimer2 and the destructor check it so neither starts or stops
    // the worker again.
    m_stopped = true;
}
