/*
 * Builds and runs the main window: the menu, a toolbar with the page button, the FrameArea with
 * the left column and the page area, a PageHost that fills the tree and shows pages, and a
 * connection bar in the status bar. Commands are handlers registered through SetCommand. Each is
 * bound to a menu or customer-panel action that is enabled only while a handler exists (for remote
 * programming, also only while the layout allows it). RunCommand checks this again and runs the
 * handler under Guarded. Work that needs the language or the device waits for the first show, and
 * optional hooks let outside code join start-up, polling and closing.
 */
#include "app/ui/main_window.h"

#include "app/ui/connection_bar.h"
#include "app/ui/customer_panel.h"
#include "app/ui/frame_area.h"
#include "app/ui/help_window.h"
#include "app/ui/left_column.h"
#include "app/ui/main_window_style.h"
#include "app/ui/page_button.h"
#include "app/ui/page_host.h"
#include "app/ui/serial_dialog.h"
#include "app/workspace.h"
#include "base/edition.h"
#include "base/language.h"
#include "base/language_choice.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/lcd_display.h"
#include "base/ui/qt_text.h"
#include "base/ui/qt_translations.h"
#include "base/ui_seam.h"
#include "common/language_locale.h"
#include "common/text.h"
#include "vexal/vexal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {
// The commands that have an action. UpdateCommandStates and ConnectMenu walk only this list, so a
// Command left out here is never enabled or connected.
constexpr TfrmMain::Command kCommands[] = {
    TfrmMain::Command::Init,
    TfrmMain::Command::Save,
    TfrmMain::Command::Download,
    TfrmMain::Command::Upload,
    TfrmMain::Command::CheckConfiguration,
    TfrmMain::Command::RemoteProgramming,
    TfrmMain::Command::DeviceType,
    TfrmMain::Command::LoadCustomer,
    TfrmMain::Command::DeleteCustomer,
};
} // namespace

TfrmMain::TfrmMain(Workspace& ws, QSettings& store, Ui& ui, QWidget* parent)
    : QMainWindow(parent), languageChooser(DoSceltaLingua), serialPorts(SystemSerialPorts), m_ws(ws),
      m_store(store), m_ui(ui) {
    // Every window shows language texts in the code page of the language now loaded.
    UseLanguageTexts(&m_ws.Language);
    setObjectName("TfrmMain");
    setStyleSheet(MainWindowStyleSheet());
    m_menu = BuildMainMenu(*menuBar(), *this);
    BuildToolBar();
    m_area = new FrameArea(this);
    setCentralWidget(m_area);
    // PageHost needs the tree and the page area, so it comes after FrameArea; the wiring calls
    // come after every widget they connect.
    m_pages = new PageHost(m_ws, m_ui, *m_area->Column()->Tree(), *m_area->PageArea(), this);
    m_connection = new ConnectionBar(m_ws, this);
    statusBar()->addPermanentWidget(m_connection, 1);
    ConnectMenu();
    ConnectPanels();
    // No handler is registered yet, so every command action starts disabled.
    UpdateCommandStates();
    resize(1024, 700);
}

TfrmMain::~TfrmMain() {
    // Takes back the language hooks installed by the constructor and FollowLanguageInQt, so
    // nothing keeps pointing at this window's workspace.
    UseLanguageTexts(nullptr);
    UseQtTranslations(*QCoreApplication::instance(), {});
}

LcdDisplay& TfrmMain::Lcd() const {
    return *m_area->Column()->Lcd();
}

QTreeView& TfrmMain::CustomerList() const {
    return *m_area->Column()->Customers()->List();
}

void TfrmMain::BuildToolBar() {
    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName("ToolBar1");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->toggleViewAction()->setVisible(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_pageButton = new PageButton(m_toolBar);
    m_toolBar->addWidget(m_pageButton);
}

// Load and delete are the customer panel's actions; the rest are menu items. Null comes back only
// for a value outside the switch, which kCommands never holds.
QAction* TfrmMain::CommandAction(Command command) const {
    CustomerPanel* customers = m_area->Column()->Customers();
    switch (command) {
    case Command::Init:
        return m_menu.mInit1;
    case Command::Save:
        return m_menu.mSave1;
    case Command::Download:
        return m_menu.mCarica;
    case Command::Upload:
        return m_menu.mInvia;
    case Command::CheckConfiguration:
        return m_menu.mControllo;
    case Command::RemoteProgramming:
        return m_menu.remota1;
    case Command::DeviceType:
        return m_menu.impostazioni1;
    case Command::LoadCustomer:
        return customers->LoadAction();
    case Command::DeleteCustomer:
        return customers->DeleteAction();
    }
    return nullptr;
}

// An empty handler counts as none, and its action goes disabled.
void TfrmMain::SetCommand(Command command, std::function<void()> handler) {
    m_commands[command] = std::move(handler);
    UpdateCommandStates();
}

void TfrmMain::RunCommand(Command command) {
    const auto found = m_commands.find(command);
    // Nothing runs when no handler is set, the handler is empty or the action is disabled.
    if (found == m_commands.end() || !found->second || !CommandAction(command)->isEnabled())
        return;
    Guarded(m_ui, found->second);
}

void TfrmMain::UpdateCommandStates() {
    for (Command command : kCommands) {
        const auto found = m_commands.find(command);
        bool enabled = found != m_commands.end() && found->second;
        if (command == Command::RemoteProgramming)
            enabled = enabled && m_pages->Layout().RemoteAvailable;
        CommandAction(command)->setEnabled(enabled);
    }
}

void TfrmMain::ConnectMenu() {
    // guarded wraps a piece of work so that it runs through Guarded with this window's Ui.
    const auto guarded = [this](auto work) { return [this, work] { Guarded(m_ui, work); }; };
    for (Command command : kCommands)
        connect(CommandAction(command), &QAction::triggered, this, [this, command] { RunCommand(command); });
    // Exit goes through close, so closeEvent and Shutdown decide whether the window really closes.
    connect(m_menu.mEsci1, &QAction::triggered, this, &QWidget::close);
    connect(m_menu.Porteseriali1, &QAction::triggered, this, guarded([this] { ShowPortDialog(); }));
    connect(m_menu.lingua1, &QAction::triggered, this, guarded([this] { ChooseLanguage(); }));
    // Help opens the manual at page 0, its first.
    connect(m_menu.mAiuto, &QAction::triggered, this, [this] { ShowManual(0); });
}

void TfrmMain::ConnectPanels() {
    LeftColumn* column = m_area->Column();
    connect(m_menu.mCartelle, &QAction::toggled, this,
            [column](bool pinned) { pinned ? column->Pin() : column->Unpin(); });
    connect(m_menu.mClienti1, &QAction::toggled, column, &LeftColumn::SetCustomersShown);
    connect(column, &LeftColumn::unpinClicked, this, [this] { m_menu.mCartelle->setChecked(false); });
    connect(column, &LeftColumn::pinClicked, this, [this] { m_menu.mCartelle->setChecked(true); });
    connect(column->Customers(), &CustomerPanel::closeClicked, this,
            [this] { m_menu.mClienti1->setChecked(false); });
    connect(column, &LeftColumn::layoutChanged, this,
            [this, column] { m_pageButton->SetDropDown(column->State().PageButtonDropDown); });

    // The un-pinned tree comes out from the page button, from F10 and from hovering the
    // button while the column is away.
    connect(m_pageButton, &QToolButton::clicked, this, [this, column] {
        // A click pops the tree out only while the button is in drop-down mode.
        if (m_pageButton->DropDown())
            column->PopOut();
    });
    connect(m_menu.ShortCut1, &QAction::triggered, column, &LeftColumn::PopOut);
    // ShortCut1 stays out of the menu, and Qt switches off the shortcut of an invisible
    // action: the window listens for F10 itself and runs the action.
    auto* f10 = new QShortcut(m_menu.ShortCut1->shortcut(), this);
    connect(f10, &QShortcut::activated, m_menu.ShortCut1, &QAction::trigger);
    connect(m_pageButton, &PageButton::hovered, this, [column] {
        // Hovering pops the tree out only while the whole column is hidden.
        if (!column->State().Visible.LeftColumn)
            column->PopOut();
    });

    connect(m_pages, &PageHost::pageOpened, this, [this](const QString& caption, const QIcon& icon) {
        m_pageButton->setText(caption);
        m_pageButton->setIcon(icon);
    });
    // Choosing a node hides a popped-out tree; HideAgain does nothing when the tree is pinned.
    connect(m_pages, &PageHost::nodeChosen, column, &LeftColumn::HideAgain);

    auto* mark = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), column->Tree(), nullptr, nullptr,
                               Qt::WidgetShortcut);
    // Alt+T works only while the tree has the focus.
    connect(mark, &QShortcut::activated, m_pages, &PageHost::ToggleMark);

    CustomerPanel* customers = column->Customers();
    connect(customers->List(), &QAbstractItemView::doubleClicked, this, [this] {
        // The double click goes through RunCommand, so it is ignored while the load action is
        // disabled.
        SelectRoot();
        RunCommand(Command::LoadCustomer);
    });
}

void TfrmMain::ApplyMainTexts() {
    // All of the window's language texts are set in one Guarded pass; the column's header and the
    // customer panel's caption drop accelerator marks.
    Guarded(m_ui, [this] {
        ApplyMenuTexts(m_menu, m_ws);
        LeftColumn* column = m_area->Column();
        column->SetHeaderTexts(WithoutAccelerators(m_ws.Text(Texts::MenuPageTree)),
                               FromLanguage(m_ws.Text(Texts::PageTreeUnpinned)));
        column->Customers()->ApplyTexts(m_ws, WithoutAccelerators(m_ws.Text(Texts::MenuCustomerPanel)));
        Lcd().SetLineText(LcdDisplay::kLinkLine1, FromLanguage(m_ws.Text(Texts::LcdIdle1)));
        Lcd().SetLineText(LcdDisplay::kLinkLine2, FromLanguage(m_ws.Text(Texts::LcdIdle2)));
        UpdateCaption();
    });
}

void TfrmMain::UpdateCaption() {
    // Example: the model name, then " - " and the customer's name when there is one, converted
    // from Windows-1252 for the title.
    std::string caption = ModelName(m_ws.CurrentCustomer.TipoCentrale);
    if (!m_ws.CurrentCustomer.Nome.empty())
        caption += " - " + m_ws.CurrentCustomer.Nome.str();
    setWindowTitle(FromCp1252(caption));
    m_pageButton->setText(m_pages->SelectedCaption());
}

void TfrmMain::BuildPageTree() {
    // Repaints are held off while the tree is rebuilt; the command states are refreshed afterwards
    // because the new layout decides whether remote programming is available.
    setUpdatesEnabled(false);
    m_pages->Build();
    UpdateCommandStates();
    setUpdatesEnabled(true);
}

void TfrmMain::SelectRoot() {
    m_pages->SelectRoot();
}

void TfrmMain::StartStopPolling(bool atStartUp) {
    // Only the module of variant A is polled; the controller of variant I has no LCD report.
    m_area->Column()->LcdPanel()->setVisible(!m_ws.IsVariantI());
    // The LCD panel is shown or hidden even when no polling hook is set.
    if (hooks.startStopPolling)
        hooks.startStopPolling(atStartUp);
}

bool TfrmMain::RefusedWhileStatusPolling() {
    if (!m_ws.StatusPolling)
        return false;
    // Returns true after the warning so the caller stops; false when no status polling is running.
    m_ui.ShowMessageText(m_ws.Text(Texts::StatusPollingActive), MessageKind::Warning, ButtonOk);
    return true;
}

void TfrmMain::ChooseLanguage() {
    // The chooser's caption is the menu item's current text, converted back into the language's
    // encoding.
    const std::string caption = MenuCaptionText(ToLanguage(m_menu.lingua1->text()));
    LanguageBuffer buffer = MakeLanguageBuffer(m_ws.Settings.LanguageName);
    if (languageChooser)
        languageChooser("KELM.INI", buffer.data(), caption.c_str());
    // The name read back from the buffer is stored and written to the settings before anything is
    // reloaded.
    m_ws.Settings.LanguageName = LanguageFromBuffer(buffer, m_ws.Settings.LanguageName);
    WriteSettingsGroup(m_store, m_ws.Settings, SettingsGroup::Language);
    // Reload order: language texts, Qt's own translations, the window texts, the page captions,
    // then the root page.
    LoadLanguage(m_ws.Language, m_ws.Paths, m_ws.Settings.LanguageName, m_ui);
    FollowLanguageInQt();
    ApplyMainTexts();
    m_pages->RefreshCaptions();
    SelectRoot();
}

void TfrmMain::ShowPortDialog() {
    // Without a port lister the dialog gets an empty list; portChosen runs only when the dialog is
    // accepted.
    TfrmSerial dialog(m_ws, m_store, m_ui, serialPorts ? serialPorts() : std::vector<std::string>{}, this);
    if (dialog.exec() == QDialog::Accepted && hooks.portChosen)
        hooks.portChosen();
}

void TfrmMain::ShowManual(int page) {
    ::ShowManual(m_ws, m_ui, page, this);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FirstShow runs on the first show event only; later show events do nothing.
    if (!m_shown) {
        m_shown = true;
        Guarded(m_ui, [this] { FirstShow(); });
    }
}

void TfrmMain::FollowLanguageInQt() {
    const std::string folder = LanguageFolderPath(m_ws.Paths, m_ws.Settings.LanguageName);
    UseQtTranslations(*QCoreApplication::instance(), LanguageLocale(folder, m_ws.Settings.LanguageName));
}

// The language comes before any text, the polling state before the tree is built, and the tree
// before the snapshot and customer hooks. The saved layout comes last, through the menu items,
// whose toggled signals update the left column.
void TfrmMain::FirstShow() {
    LoadLanguage(m_ws.Language, m_ws.Paths, m_ws.Settings.LanguageName, m_ui);
    FollowLanguageInQt();
    ApplyMainTexts();
    StartStopPolling(true);
    if (hooks.resetImage)
        hooks.resetImage();
    BuildPageTree();
    if (hooks.takeSnapshot)
        hooks.takeSnapshot();
    if (hooks.listCustomers)
        hooks.listCustomers();
    SelectRoot();
    UpdateCaption();

    const AppSettings& s = m_ws.Settings;
    if (!s.ShowCustomers)
        m_menu.mClienti1->setChecked(false);
    // A negative saved height is ignored and the column keeps its current height.
    if (s.FoldersHeight >= 0)
        m_area->Column()->SetFoldersHeight(s.FoldersHeight);
    if (!s.ShowFolders)
        m_menu.mCartelle->setChecked(false);
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The style sheet takes its colours from the palette when it is set.
    if (event->type() == QEvent::PaletteChange && !m_restyling) {
        m_restyling = true;
        setStyleSheet(MainWindowStyleSheet());
        m_restyling = false;
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Once Shutdown has agreed, later close events are accepted without asking again.
    if (m_closed) {
        event->accept();
        return;
    }
    bool close = false;
    // close starts false, so unless Shutdown returns true the close event is ignored and the
    // window stays open.
    Guarded(m_ui, [&] { close = Shutdown(); });
    m_closed = close;
    close ? event->accept() : event->ignore();
}

bool TfrmMain::Shutdown() {
    // Refuses while status polling runs or when confirmClose says no. After that point the window
    // is disabled, AppClosing is set and polling stops before the settings are written.
    if (RefusedWhileStatusPolling())
        return false;
    SelectRoot();
    if (hooks.confirmClose && !hooks.confirmClose())
        return false;
    setEnabled(false);
    m_ws.AppClosing = true;
    if (hooks.stopPolling)
        hooks.stopPolling();
    AppSettings& s = m_ws.Settings;
    // The check marks of the two layout items are what gets saved as the folders and customer
    // panel states.
    s.ShowFolders = m_menu.mCartelle->isChecked();
    s.ShowCustomers = m_menu.mClienti1->isChecked();
    s.FoldersHeight = m_area->Column()->FoldersHeight();
    WriteSettingsGroup(m_store, s, SettingsGroup::Language);
    WriteSettingsGroup(m_store, s, SettingsGroup::Layout);
    return true;
}
