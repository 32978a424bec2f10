// The variant I parts of the status page: the controller's panels, the worker's messages
// and the installer's commands.
#include "base/texts.h"
#include "base/ui/captioned_table_model.h"
#include "base/ui/guarded.h"
#include "base/ui/hint_bar.h"
#include "base/ui/icons.h"
#include "base/ui/lcd_display.h"
#include "base/ui/picture_delegate.h"
#include "base/ui/qt_text.h"
#include "exchange/exchange_state.h"
#include "exchange/port_loss.h"
#include "exchange/status_view.h"
#include "exchange/status_worker.h"
#include "exchange/ui/status_grids.h"
#include "exchange/ui/status_page.h"
#include "link/board.h"
#include "link/poll_view.h"
#include "link/sim_pin.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

namespace {

// The status, supply and activity pictures are drawn at this size; their labels are 4 pixels
// larger.
constexpr int kPictureSize = 24;
constexpr int kRowHeight = 22;

// The first character of a date or time format that is not part of a field.
QChar SeparatorOf(const QString& format, QChar fallback) {
    // For a format such as "dd.MM.yyyy" the first character that is not a letter, quote or space
    // is '.', so '.' is returned; a format of letters only gives the fallback.
    for (const QChar c : format)
        if (!c.isLetter() && c != '\'' && !c.isSpace())
            return c;
    return fallback;
}

// Now plus `minutes`, as day, month, two-digit year and hours and minutes with the
// system's separators; empty when nothing is planned.
QString PlannedTime(std::int32_t minutes) {
    // Zero minutes means nothing planned; the empty text clears the line edit.
    if (minutes == 0)
        return {};
    const QLocale locale = QLocale::system();
    const QChar date = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), '/');
    const QChar time = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), ':');
    // With '.' and ':' as separators the format is "dd.MM.yy hh:mm"; 90 minutes from 23:00 shows
    // 00:30 of the next day.
    const QString format = QString("dd%1MM%1yy hh%2mm").arg(date, time);
    // Widened to 64 bits before multiplying, so a large minute count cannot overflow the seconds.
    return QDateTime::currentDateTime().addSecs(qint64(minutes) * 60).toString(format);
}

QLabel* Picture(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(kPictureSize + 4, kPictureSize + 4);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(accessibleName);
    return label;
}

QTableView* Grid(QWidget* parent, const char* name, CaptionedTableModel& model, const QString& caption) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    // A PictureDelegate draws the cells; rows are fixed at 22 pixels and the view sizes itself to
    // its few rows with no scroll bars.
    SetUpReadOnlyGrid(*view, model, caption);
    view->setItemDelegate(new PictureDelegate(view));
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

// The status-list descriptions of the status picture, for assistive technology.
QString StatusWords(int index) {
    // Any other index, -1 included, gives an empty text, which clears the picture's tooltip and
    // description.
    switch (index) {
    case PictureAnswered:
        return QObject::tr("every query answered");
    case PictureQueryFailed:
        return QObject::tr("a query failed");
    case PictureBusy:
        return QObject::tr("communicator busy");
    case PictureNoController:
        return QObject::tr("controller not found");
    }
    return {};
}

} // namespace

QWidget* TfrmStato::BuildPanelI() {
    panelI = new QWidget(this);
    panelI->setObjectName("panelI");
    auto* grid = new QGridLayout(panelI);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(BuildOutputsBox(), 0, 0);
    grid->addWidget(BuildInputsBox(), 0, 1);
    grid->addWidget(BuildWarningsBox(), 1, 0);
    grid->addWidget(BuildTimersBox(), 1, 1, Qt::AlignTop);
    // Row 2 holds no widget; its stretch keeps the four boxes at the top.
    grid->setRowStretch(2, 1);
    return panelI;
}

QWidget* TfrmStato::BuildMonitorBox() {
    // Kept in panelMonitor so the constructor can hide it in variant A.
    auto* box = panelMonitor = new QWidget(this);
    box->setObjectName("panelMonitor");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    auto* controller = new QGroupBox(Text(Texts::StatusControllerLabel), box);
    auto* form = new QFormLayout(controller);
    lblFirmware = new QLabel(controller);
    lblFirmware->setObjectName("lblFirmware");
    lblFirmware->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblFirmware->setAccessibleName(Text(Texts::StatusFirmwareLabel));
    auto* caption = new QLabel(Text(Texts::StatusFirmwareLabel), controller);
    caption->setBuddy(lblFirmware);
    form->addRow(caption, lblFirmware);
    imgStatus = Picture(controller, "imgStatus", tr("Communicator state"));
    imgSupply = Picture(controller, "imgSupply", tr("Supply"));
    imgActivity = Picture(controller, "imgActivity", tr("Activity"));
    auto* pictures = new QHBoxLayout;
    for (QLabel* picture : {imgStatus, imgSupply, imgActivity})
        pictures->addWidget(picture);
    pictures->addStretch();
    form->addRow(pictures);
    row->addWidget(controller);

    lcd = new LcdDisplay(box);
    lcd->setObjectName("lcdStato");
    lcd->setAccessibleName(tr("Display"));
    row->addWidget(lcd, 1, Qt::AlignTop);
    return box;
}

QWidget* TfrmStato::BuildOutputsBox() {
    auto* box = new QGroupBox(Text(Texts::StatusOutputs), panelI);
    hgOut = Grid(box, "hgOut", *m_outputs, box->title());
    hgOut->setToolTip(Text(Texts::HintOutputSwitch));
    hgOut->setStatusTip(Text(Texts::HintOutputSwitch));
    PopupMenu1 = new QMenu(hgOut);
    PopupMenu1->setObjectName("PopupMenu1");
    OnOff1 = PopupMenu1->addAction(Text(Texts::MenuOutputOnOff));
    OnOff1->setObjectName("OnOff1");
    // Reachable without the mouse: Space on the grid switches the current output, and the
    // menu key or Shift+F10 opens the pop-up menu at the current row.
    OnOff1->setShortcut(QKeySequence(Qt::Key_Space));
    // With a widget shortcut, Space switches an output only while the grid has focus.
    OnOff1->setShortcutContext(Qt::WidgetShortcut);
    // The menu is not shown most of the time, so the action is also added to the grid, which lets
    // its shortcut fire there.
    hgOut->addAction(OnOff1);
    connect(OnOff1, &QAction::triggered, this, &TfrmStato::SwitchOutput);
    hgOut->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(hgOut, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowOutputMenu(hgOut->viewport()->mapToGlobal(at)); });
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, hgOut, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // With no current cell, or one scrolled out of view, visualRect is empty and the menu
            // opens at the viewport's top-left corner.
            const QRect cell = hgOut->visualRect(hgOut->currentIndex());
            const QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
            ShowOutputMenu(hgOut->viewport()->mapToGlobal(at));
        });
    }
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(hgOut);
    return box;
}

QWidget* TfrmStato::BuildInputsBox() {
    auto* box = new QGroupBox(Text(Texts::StatusInputs), panelI);
    hgIn = Grid(box, "hgIn", *m_inputs, box->title());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(hgIn);
    return box;
}

QWidget* TfrmStato::BuildWarningsBox() {
    auto* box = new QGroupBox(Text(Texts::StatusWarnings), panelI);
    hgWarn = Grid(box, "hgWarn", *m_warnings, box->title());
    BitBtn1 = new QPushButton(Text(Texts::ServiceInput2A), box);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip(Text(Texts::HintWarningReset));
    BitBtn1->setStatusTip(Text(Texts::HintWarningReset));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmStato::ResetWarnings);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(hgWarn);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    return box;
}

QWidget* TfrmStato::BuildTimersBox() {
    auto* box = new QWidget(panelI);
    auto* form = new QFormLayout(box);
    // Each timer line is a read-only edit whose label is its buddy and also its accessible name.
    const auto addTimer = [&](int caption, const char* name) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        auto* label = new QLabel(Text(caption), box);
        label->setBuddy(edit);
        edit->setAccessibleName(label->text());
        form->addRow(label, edit);
        return edit;
    };
    edSms = addTimer(Texts::NextPeriodicSms, "edSms");
    edReport = addTimer(Texts::NextTestReport, "edReport");
    return box;
}

bool TfrmStato::WorkerRunning() const {
    return m_worker && m_worker->Running();
}

void TfrmStato::OnTimer2() {
    // OnTimer2 is public, so the timer is stopped for a direct call too.
    Timer2->stop();
    // Variant A has no worker, and a stopped page must not start one.
    if (!m_worker || m_stopped)
        return;
    bool ready = false;
    bool portThere = true;
    Guarded(m_ui, [&] {
        // A port that is not there (an adapter unplugged) is the worker's to wait for: it
        // says so on the page and identifies the controller once the port is back. The
        // status bar tells the port's state already, so no box comes up for it here.
        portThere = !m_ws.PortNodeGone && (CommIsOpen(m_ws.CommPort) || CommOpen(m_ws.CommPort));
        if (!portThere)
            return;
        AtLink link(m_ws, m_ui);
        // SimPinGate works through the SIM's PIN over the link; false keeps the worker from
        // starting.
        ready = SimPinGate(link);
    });
    // The port is there but the PIN step failed: the failed-query picture is shown and the worker
    // stays stopped, with nothing here rearming Timer2.
    if (portThere && !ready) {
        SetStatusPicture(PictureQueryFailed);
        return;
    }
    // A missing port also reaches this line.
    m_worker->Start();
}

void TfrmStato::SetStatusPicture(int index) {
    m_statusPicture = index;
    imgStatus->setPixmap(StatusImage(index).pixmap(kPictureSize, kPictureSize));
    imgStatus->setAccessibleDescription(StatusWords(index));
    imgStatus->setToolTip(StatusWords(index));
}

void TfrmStato::SetSupplyPicture(int index) {
    m_supplyPicture = index;
    imgSupply->setPixmap(StatusImage(index).pixmap(kPictureSize, kPictureSize));
}

void TfrmStato::OnStatusMessage(StatusMessage message) {
    // Counted before anything is drawn, so MessagesWaiting clears once every posted message has
    // arrived here.
    ++m_handled;
    Guarded(m_ui, [&] {
        // The message carries only a code and a value; what is drawn comes from the worker's
        // latest snapshot, which may already be newer than the message.
        const StatusSnapshot s = m_worker->Snapshot();
        switch (static_cast<StatusCode>(message.code)) {
        // Nothing is drawn, but the handled signal is still emitted below.
        case StatusException:
            break;
        case StatusPicture:
            SetStatusPicture(message.value);
            break;
        case StatusFirmware:
            // A nonzero value marks an unsupported controller version: the firmware label is
            // emptied and the hint bar says so.
            if (message.value != 0) {
                lblFirmware->clear();
                StaticText1->ShowText(Text(Texts::ControllerVersionUnsupported));
            } else {
                lblFirmware->setText(FromCp1252(s.Status.FirmwareText));
            }
            break;
        case StatusWarnings:
            m_warnings->SetStatus(s.Status);
            ShowLcd(s);
            break;
        case StatusOutputsChanged:
            m_outputs->SetOutputs(s.Outputs);
            break;
        case StatusInputsChanged:
            m_inputs->SetInputs(s.Inputs);
            break;
        case StatusModule:
            ShowModule(s.Module);
            break;
        case StatusActivity:
            // Each activity message shows the current phase and advances it, going back to 0 after
            // the last of kActivityPhases.
            imgActivity->setPixmap(ActivityImage(m_activity).pixmap(kPictureSize, kPictureSize));
            m_activity = (m_activity + 1) % kActivityPhases;
            break;
        case StatusTimers:
            ShowTimers(s.Status);
            break;
        case StatusPortLost:
            // Said on the page itself, once; the worker waits for the port and carries on.
            if (message.value != 0)
                StaticText1->ShowText(FromLanguage(PortLostText(m_ws)));
            else
                StaticText1->ShowText(QString());
            break;
        }
    });
    // Emitted for every message, including exceptions and codes outside the switch.
    emit statusMessageHandled(message.code, message.value);
}

void TfrmStato::ShowLcd(const StatusSnapshot& s) {
    const StatusLcd view = StatusLcdView(s.Status, s.Module[5], [this](int n) { return m_ws.Text(n); });
    // Language texts, or the operator's name, which networks give in plain ASCII.
    lcd->SetLineText(3, FromLanguage(view.line3));
    lcd->SetLineText(4, FromLanguage(view.line4));
    // A picture file missing from the bitmap folder leaves both the LCD picture and the supply
    // picture as they were.
    const std::string path = LcdPicturePath(m_ws.Paths.BitmapDir, view.picture);
    if (QFileInfo::exists(QString::fromStdString(path))) {
        lcd->SetPicture(path);
        if (view.supplyImage)
            SetSupplyPicture(*view.supplyImage);
    }
    // The volts are the supply picture's hint from the moment they are known (and read
    // to assistive technology); no reading leaves the last one.
    if (const auto volts = SupplyHint(s.Status.SupplyLevel)) {
        imgSupply->setToolTip(FromCp1252(*volts));
        imgSupply->setAccessibleDescription(FromCp1252(*volts));
    }
}

void TfrmStato::ShowTimers(const Tag_StatoDispositivo& status) {
    // Each planned moment is counted from the time the message is drawn, not from when the
    // controller read it.
    edSms->setText(PlannedTime(status.SmsMinutes));
    edReport->setText(PlannedTime(status.ReportMinutes));
}

void TfrmStato::ShowOutputMenu(const QPoint& globalPosition) {
    PopupMenu1->popup(globalPosition);
}

void TfrmStato::QueueCommand(std::uint8_t command) {
    // Without a worker nobody would take the command.
    if (!WorkerRunning())
        return;
    // A command queued here is taken by the worker, which reports what follows through its
    // messages.
    Guarded(m_ui, [&] { m_worker->QueueCommand(m_ui, command); });
}

void TfrmStato::SwitchOutput() {
    const QModelIndex current = hgOut->currentIndex();
    // View row 0 switches output 1; with no current cell nothing is sent.
    if (current.isValid())
        QueueCommand(OutputCommand(current.row() + 1));
}

void TfrmStato::ResetWarnings() {
    // Goes through QueueCommand, so nothing is sent while no worker runs.
    QueueCommand(kBoardResetWarnings);
}
