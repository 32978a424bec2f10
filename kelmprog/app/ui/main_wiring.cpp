#include "app/ui/main_wiring.h"

#include "app/ui/check_window.h"
#include "app/ui/configuration_commands.h"
#include "app/ui/connection_bar.h"
#include "app/ui/customer_panel.h"
#include "app/ui/frame_area.h"
#include "app/ui/left_column.h"
#include "app/ui/main_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/page_factories.h"
#include "app/ui/page_host.h"
#include "app/ui/sheet_commands.h"
#include "app/workspace.h"
#include "archive/archive_location.h"
#include "archive/archive_tables.h"
#include "archive/customer_reset.h"
#include "archive/ui/archive_dialog.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/lcd_display.h"
#include "base/ui/qt_text.h"
#include "base/ui/qt_ui.h"
#include "config/image.h"
#include "exchange/after_transfer.h"
#include "exchange/module_limits.h"
#include "exchange/transfer_commands.h"
#include "exchange/ui/remote_dialog.h"
#include "link/link_setup.h"
#include "link/polling.h"
#include "link/port_watch.h"
#include "link/ui/sim_pin_dialog.h"
#include "pages/ui/device_type_dialog.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace {

// The poll view numbers its two lines 1 and 2; on the LCD they are the middle rows.
class LinkLines {
public:
    explicit LinkLines(LcdDisplay& lcd) : m_lcd(lcd) {}
    // The lines are the language's texts, or an operator's name, which networks give in
    // plain ASCII, the same bytes in every code page.
    void SetLine(int line, const std::string& text) {
        m_lcd.SetLineText(line == 1 ? LcdDisplay::kLinkLine1 : LcdDisplay::kLinkLine2, FromLanguage(text));
    }
    void SetPicture(const std::string& path) { m_lcd.SetPicture(path); }

private:
    LcdDisplay& m_lcd;
};

} // namespace

MainWiring::MainWiring(TfrmMain& window, Workspace& ws, Ui& ui)
    : QObject(&window), m_window(window), m_ws(ws), m_ui(ui) {
    TfrmMain* w = &window;
    m_customers = new CustomerPanelController(window.CustomerList(), ws, ui,
                                              {[w] { w->SelectRoot(); },
                                               [w] { w->BuildPageTree(); },
                                               [w] { w->StartStopPolling(false); },
                                               {},
                                               [w] { w->UpdateCaption(); },
                                               [&ws] { return ws.StatusPolling.load(); },
                                               [&ws] { return ws.ProgressActive.load(); }},
                                              this);
    // The window runs a double click as its Load command (root first, and only while the
    // command is enabled); the controller's own connection would load a second time.
    disconnect(&window.CustomerList(), &QAbstractItemView::doubleClicked, m_customers, nullptr);
    askDeviceType = [this] { return TfrmCodInst::Ask(m_ws, &m_window, [this] { m_window.ShowManual(0); }); };
    QAction* refresh = window.Area().Column()->Customers()->RefreshAction();
    connect(refresh, &QAction::triggered, m_customers,
            [this] { Guarded(m_ui, [this] { m_customers->Refresh(); }); });
    refresh->setEnabled(true);
    AddArchiveSettings();
    RegisterPages(window.Pages(), ws, ui, &window.Lcd());
    SetCommands();
    SetHooks();
    m_configurations = new ConfigurationCommands(window, ws, ui, this);
    m_sheets = new SheetCommands(window, ws, ui, this);
    // Called on the polling thread: the result is shown on the main thread.
    m_ws.Polling.OnPollMessage = [this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowPollResult(); }, Qt::QueuedConnection);
    };
    WatchConnection();
}

MainWiring::~MainWiring() {
    // The workers' ends are cooperative: each finishes its exchange and joins. A
    // notification posted meanwhile is dropped with this object.
    m_watch.reset();
    m_ws.Connection.SetListener(nullptr);
    m_ws.Polling.PollRun = false;
    m_ws.Polling.PollThread.reset();
    m_ws.Polling.OnPollMessage = nullptr;
}

void MainWiring::WatchConnection() {
    ConnectionBar& bar = m_window.Connection();
    connect(&bar, &ConnectionBar::unlockSimClicked, this, [this] {
        Guarded(m_ui, [this] {
            m_window.SelectRoot();
            RunUnlockSimCommand(m_ws, m_ui);
        });
    });
    // Reported on whichever thread met it; shown on the main thread.
    m_ws.Connection.SetListener([this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowConnection(); }, Qt::QueuedConnection);
    });
    m_ws.Connection.Report(ConnectionState::Unknown, CommDevicePath(m_ws.CommPort));
    ShowConnection();
    m_watch = std::make_unique<PortWatch>(m_ws);
    m_watch->OnBack = [this] {
        QMetaObject::invokeMethod(
            this, [this] { PortBack(); }, Qt::QueuedConnection);
    };
    m_watch->Watch(CommDevicePath(m_ws.CommPort));
    m_watch->Start();
}

void MainWiring::ShowConnection() {
    if (m_ws.AppClosing)
        return;
    const ConnectionStatus status = m_ws.Connection.Current();
    m_window.Connection().Show(status);
    // The polling thread's results set the LCD of variant A; a port pulled out between two
    // of them, or a SIM found locked by a transfer, show at once.
    if (m_ws.IsVariantI())
        return;
    LinkLines lines(m_window.Lcd());
    if (status.State == ConnectionState::PortGone) {
        m_window.Lcd().SetPicture("");
        lines.SetLine(1, m_ws.Text(Texts::LcdPortClosed1));
        lines.SetLine(2, m_ws.Text(Texts::LcdPortClosed2));
    } else if (status.State == ConnectionState::SimLocked) {
        m_window.Lcd().SetPicture("");
        lines.SetLine(1, m_ws.Text(Texts::LcdSimLocked1));
        lines.SetLine(2, m_ws.Text(Texts::LcdSimLocked2));
    }
}

void MainWiring::UseChosenPort() {
    // While the status page polls the module, the port stays its own: the new one is used
    // from the next start, as it always was.
    if (m_ws.StatusPolling || m_ws.CommandRunning) {
        m_ui.ShowMessageText(m_ws.Text(Texts::PortChangedRestart), MessageKind::Information, ButtonOk);
        return;
    }
    // Nothing may be using the old port: the open page (the status page's worker) closes
    // and the polling thread ends before the port record changes.
    m_window.SelectRoot();
    StopPolling(m_ws, m_ui);
    m_ws.Settings.PortNumber = m_ws.Settings.StoredPort;
    m_ws.Settings.Device = m_ws.Settings.StoredDevice;
    InitCommPort(m_ws);
    m_ws.PortNodeGone = false;
    m_watch->Watch(CommDevicePath(m_ws.CommPort));
    m_ws.Connection.Report(ConnectionState::Unknown, CommDevicePath(m_ws.CommPort));
    m_window.StartStopPolling(false);
}

void MainWiring::PortBack() {
    // Variant A: the polling thread saw it too and reads the identity again. Variant I has
    // no thread: a short look at the controller, unless something is talking to it (the
    // status page's worker identifies it again by itself).
    if (m_ws.AppClosing || !m_ws.IsVariantI() || m_ui.Busy())
        return;
    const QWidget* page = m_window.Pages().OpenPage();
    if (page && page->objectName() == "TfrmStato")
        return;
    ProbeConnection(m_ws);
}

void MainWiring::SetCommands() {
    using Command = TfrmMain::Command;
    const MainMenu& menu = m_window.Menu();
    m_window.SetCommand(Command::Init, [this] { Init(); });
    m_window.SetCommand(Command::Save, [this] { Save(); });
    m_window.SetCommand(Command::Download, [this, &menu] { Transfer(RunDownloadAndCompare, *menu.mCarica); });
    m_window.SetCommand(Command::Upload, [this, &menu] { Transfer(RunUploadAndNote, *menu.mInvia); });
    m_window.SetCommand(Command::CheckConfiguration, [this] { ShowCheck(); });
    m_window.SetCommand(Command::LoadCustomer, [this] { m_customers->LoadSelected(); });
    m_window.SetCommand(Command::DeleteCustomer, [this] { m_customers->DeleteSelected(); });
    m_window.SetCommand(Command::DeviceType, [this] { ChangeDeviceType(); });
    m_window.SetCommand(Command::RemoteProgramming, [this] {
        m_window.SelectRoot();
        RemoteProgrammingDialog(m_ws, m_ui, &m_window);
    });
}

void MainWiring::SetHooks() {
    TfrmMain::Hooks& hooks = m_window.hooks;
    hooks.startStopPolling = [this](bool atStartUp) {
        const PollPanel panel = StartStopPolling(m_ws, m_ui, atStartUp);
        if (panel.lcd) {
            LinkLines lines(m_window.Lcd());
            ApplyLcdView(*panel.lcd, lines);
        }
        if (!panel.portProblem.empty())
            TellPortProblem(panel.portProblem, atStartUp);
    };
    hooks.stopPolling = [this] { StopPolling(m_ws, m_ui); };
    hooks.resetImage = [this] {
        BindArchiveOnce();
        m_startingWithoutArchive = !m_archiveBound;
        if (m_startingWithoutArchive)
            ResetImage(m_ws, true); // no free code to look for: the customer's stays empty
        else
            ResetImageAndCustomer(m_ws, m_ui);
    };
    hooks.takeSnapshot = [this] { TakeSnapshot(m_ws); };
    hooks.listCustomers = [this] {
        if (m_startingWithoutArchive) {
            m_startingWithoutArchive = false;
            return;
        }
        BindArchiveOnce();
        m_customers->Fill(CustomerOrder::Nome);
    };
    hooks.portChosen = [this] { UseChosenPort(); };
    hooks.confirmClose = [this] {
        return m_customers->AskToSaveChanges(ButtonYes | ButtonNo | ButtonCancel) != ButtonCancel;
    };
}

void MainWiring::TellPortProblem(const std::string& problem, bool atStartUp) {
    // Someone who never chose a port meets the default one missing: that is no fault of
    // theirs, and the way out is the port dialog.
    if (!atStartUp || m_ws.Settings.PortChosen) {
        m_ui.ShowMessageText(problem, MessageKind::Warning, ButtonOk);
        return;
    }
    // Asked once the window is up: the first start is still laying it out.
    QMetaObject::invokeMethod(
        this,
        [this, problem] {
            Guarded(m_ui, [&] {
                const std::string question = problem + "\n\n" + m_ws.Text(Texts::AskChoosePortNow);
                if (m_ui.ShowMessageText(question, MessageKind::Confirmation, ButtonYes | ButtonNo) ==
                    ButtonYes)
                    m_window.ShowPortDialog();
            });
        },
        Qt::QueuedConnection);
}

void MainWiring::BindArchiveOnce() {
    // A refusal has been shown; the commands then report their own failures.
    if (!m_archiveBound)
        m_archiveBound = BindArchiveTables(ArchiveLocationOf(m_ws), m_ui);
}

void MainWiring::AddArchiveSettings() {
    QMenu* settings = m_window.Menu().mImpostazioni1;
    auto* item = settings->addAction(QString());
    item->setObjectName("mArchivio");
    const auto caption = [this, item] { item->setText(FromLanguage(m_ws.Text(Texts::ArchiveMenuItem))); };
    caption();
    // Its caption follows a change of language as the window's own items do.
    connect(settings, &QMenu::aboutToShow, item, caption);
    connect(item, &QAction::triggered, this, [this] { Guarded(m_ui, [this] { ChooseArchive(); }); });
}

void MainWiring::ChooseArchive() {
    ArchiveDialog dialog(m_ws, m_window.Store(), m_ui, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The customer in memory stays, but belongs to no archive now: a store puts it into
    // the new one by its name, as a new customer's.
    m_ws.CurrentCustomer.SerialCli = 0;
    m_ws.CurrentCustomer.StoredVersion = 0;
    m_archiveBound = false;
    BindArchiveOnce();
    m_customers->Fill(CustomerOrder::Nome);
}

void MainWiring::Init() {
    if (m_ws.StatusPolling)
        return;
    m_window.SelectRoot();
    if (m_customers->AskToSaveChanges() == ButtonCancel)
        return;
    const std::optional<DeviceTypeChoice> choice = askDeviceType ? askDeviceType() : std::nullopt;
    if (!choice)
        return;
    const bool typeChanged = choice->TipoCentrale != m_ws.CurrentCustomer.TipoCentrale;
    ApplyDeviceType(m_ws, m_window.SettingsStore(), *choice);
    if (typeChanged)
        m_window.StartStopPolling(false);
    m_customers->StartNewCustomer();
}

void MainWiring::ChangeDeviceType() {
    // While the status page owns the port its page cannot close, and a new type would
    // reset the configuration under it.
    if (m_window.RefusedWhileStatusPolling())
        return;
    // The open page writes its values first: nothing typed is lost, whatever comes next.
    m_window.SelectRoot();
    const std::optional<DeviceTypeChoice> choice = askDeviceType ? askDeviceType() : std::nullopt;
    if (choice) {
        if (choice->TipoCentrale == m_ws.CurrentCustomer.TipoCentrale) {
            ApplyDeviceType(m_ws, m_window.SettingsStore(), *choice);
        } else if (m_customers->AskToSaveChanges(ButtonYes | ButtonNo | ButtonCancel) != ButtonCancel) {
            ApplyDeviceType(m_ws, m_window.SettingsStore(), *choice);
            m_customers->StartNewCustomer();
            m_window.StartStopPolling(false);
        }
    }
    m_window.SelectRoot();
    m_window.UpdateCaption();
}

void MainWiring::Save() {
    if (m_ws.StatusPolling)
        return;
    m_window.SelectRoot();
    m_customers->Save();
}

void MainWiring::Transfer(bool (*command)(ExchangeState&, Ui&, const std::string&), const QAction& item) {
    // The status page of variant A owns the port while it polls; variant I's commands
    // go straight to their sequences.
    if (!m_ws.IsVariantI() && m_window.RefusedWhileStatusPolling())
        return;
    m_window.SelectRoot();
    if (!command(m_ws, m_ui, ToLanguage(item.text())))
        return;
    std::string text = ClosingText(m_ws, m_ws.LastTransfer);
    for (const auto& note : closingNotes)
        if (note)
            if (const std::string line = note(m_ws.LastTransfer); !line.empty())
                text += "\n" + line;
    m_ui.ShowMessageText(text, MessageKind::Information, ButtonOk);
}

void MainWiring::ShowCheck() {
    if (!m_check) {
        // The module's limits are read only while nothing else talks to the communicator;
        // otherwise the check holds the configuration to the pages' limits and says so.
        const auto readLimits = [this]() -> std::optional<CheckLimits> {
            if (m_ws.StatusPolling)
                return std::nullopt;
            CommandGuard guard(m_ws);
            if (!guard.acquired())
                return std::nullopt;
            return ReadCheckLimits(m_ws, m_ui);
        };
        m_check = new TfrmCheck(m_ws, m_ui, m_window.Pages(), readLimits, &m_window);
        m_check->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_check->show();
    m_check->raise();
    m_check->activateWindow();
    m_check->CheckAgain();
}

void MainWiring::ShowPollResult() {
    if (m_ws.AppClosing)
        return;
    Guarded(m_ui, [this] {
        const LcdView view = OnPollMessage(m_ws);
        LinkLines lines(m_window.Lcd());
        ApplyLcdView(view, lines);
    });
}

void ConnectPinDialog(QtUi& ui, const Workspace& ws, QWidget* parent) {
    ui.onAskPin = [&ws, parent](const PinQuestion& question) {
        return TfrmSbloccaPin::Ask(ws, parent, question);
    };
}
