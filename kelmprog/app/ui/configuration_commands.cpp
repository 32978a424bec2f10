/*
 * Puts Compare... and History... into the File menu and answers them and the customer list's
 * History pop-up item. Compare has a single window, kept in a QPointer and built once with hooks
 * that list customers and versions, load a source, go to a field and give the current model; later
 * calls only choose its sides again and bring it up. Go to shows a field on the main window's own
 * page for the working configuration, and in a new read-only viewer for any other source. Each
 * History call makes a new window whose hooks open or compare versions, ask before a restore and
 * refresh the main window after it.
 */
#include "app/ui/configuration_commands.h"

#include "app/ui/configuration_viewer.h"
#include "app/ui/customer_panel.h"
#include "app/ui/frame_area.h"
#include "app/ui/left_column.h"
#include "app/ui/main_window.h"
#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "archive/customer_history.h"
#include "archive/customer_list.h"
#include "archive/ui/customer_panel_controller.h"
#include "archive/ui/history_dialog.h"
#include "base/settings.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "common/cp1252.h"
#include "compare/ui/compare_window.h"
#include "compare/ui/field_focus.h"
#include "config/image.h"
#include "exchange/configuration_sources.h"

#include <QAction>
#include <QMenu>

ConfigurationCommands::ConfigurationCommands(TfrmMain& window, Workspace& ws, Ui& ui,
                                             CustomerPanelController& customers, QObject* parent)
    : QObject(parent), m_window(window), m_ws(ws), m_ui(ui), m_customers(customers) {
    // The actions are made here, so CompareAction and HistoryAction are non-null once construction
    // returns.
    AddMenuItems();
}

void ConfigurationCommands::AddMenuItems() {
    const MainMenu& menu = m_window.Menu();
    m_compare = new QAction(menu.mFile1);
    m_compare->setObjectName("mConfronta");
    m_history = new QAction(menu.mFile1);
    m_history->setObjectName("mStorico");
    // Before the separator that sets Exit apart.
    const QList<QAction*> items = menu.mFile1->actions();
    // The anchor is the action just before Exit, normally its separator, so both items land above
    // that separator; when Exit is first, Exit itself is the anchor. E.g. items [Open, Save, sep,
    // Exit]: Exit is at 3, the anchor is sep at 2, giving [Open, Save, Compare, History, sep,
    // Exit].
    QAction* before = items.indexOf(menu.mEsci1) > 0 ? items[items.indexOf(menu.mEsci1) - 1] : menu.mEsci1;
    menu.mFile1->insertAction(before, m_compare);
    menu.mFile1->insertAction(before, m_history);
    connect(m_history, &QAction::triggered, this, [this] { Guarded(m_ui, [this] { HistoryOfCurrent(); }); });
    // The customer panel makes this pop-up item disabled; it is enabled only here, once its
    // command is connected.
    QAction* popup = m_window.Area().Column()->Customers()->HistoryAction();
    popup->setEnabled(true);
    connect(popup, &QAction::triggered, this, [this] { Guarded(m_ui, [this] { HistoryOfSelected(); }); });
    // Set once now, so the items have captions before the menu is first opened.
    ApplyTexts();
    // The captions follow a change of language as the window's own items do.
    connect(menu.mFile1, &QMenu::aboutToShow, this, &ConfigurationCommands::ApplyTexts);
    connect(m_compare, &QAction::triggered, this, [this] {
        Guarded(m_ui, [this] {
            // A customer stored in the archive has a serial above zero and becomes the first side;
            // an unsaved one falls back to a file source. The second side is left as a default
            // SourceRef and nothing is compared until asked.
            const int serial = m_ws.CurrentCustomer.SerialCli;
            OpenCompare(serial > 0 ? SourceRef{SourceKind::Customer, serial, 0, {}}
                                   : SourceRef{SourceKind::File, 0, 0, {}},
                        SourceRef{}, false);
        });
    });
}

void ConfigurationCommands::ApplyTexts() {
    m_compare->setText(FromLanguage(m_ws.Text(Texts::MenuCompare)));
    m_history->setText(FromLanguage(m_ws.Text(Texts::MenuHistory)));
}

// Choices for the compare window's customer list, in name order, each labelled "name (code)" and
// converted from CP1252 to UTF-8; e.g. name Shop and code 7 give "Shop (7)".
std::vector<SourceChoice> ConfigurationCommands::Customers() {
    std::vector<SourceChoice> choices;
    for (const CustomerListItem& item : ListCustomers(m_ws, m_ui, CustomerOrder::Nome).Items)
        choices.push_back({item.SerialCli, Cp1252ToUtf8(item.Nome + " (" + item.CodiceCliente + ")")});
    return choices;
}

TfrmConfronto& ConfigurationCommands::OpenCompare(const SourceRef& first, const SourceRef& second,
                                                  bool compare) {
    // The QPointer turns null once the window deletes itself on close, so a closed window is built
    // anew with fresh hooks; an open one is reused.
    if (!m_compareWindow) {
        TfrmConfronto::Hooks hooks;
        hooks.lists.customers = [this] { return Customers(); };
        hooks.lists.versions = [this](int serial) {
            std::vector<SourceChoice> choices;
            // A failed listing gives no choices. Each label joins number, workstation and cause
            // text with em dashes, e.g. "3 — DESK — " followed by the cause text.
            for (const VersionInfo& v : ListVersions(m_ws, m_ui, serial).value_or(std::vector<VersionInfo>{}))
                choices.push_back({v.Number, std::to_string(v.Number) + " \u2014 " + v.Workstation +
                                                 " \u2014 " +
                                                 m_ws.Language.Page().ToUtf8(m_ws.Text(CauseText(v.Cause)))});
            return choices;
        };
        hooks.load = [this](const SourceRef& source) -> std::optional<Configuration> {
            // The open page writes what was typed into the working image first.
            if (source.Kind == SourceKind::Working)
                m_window.SelectRoot();
            // Reading from the unit is refused while status polling runs, unless IsVariantI holds;
            // the compare window then gets no configuration.
            if (source.Kind == SourceKind::Unit && !m_ws.IsVariantI() && m_window.RefusedWhileStatusPolling())
                return std::nullopt;
            return LoadConfiguration(m_ws, m_ui, source);
        };
        hooks.goTo = [this](const SourceRef& source, const Configuration& configuration,
                            const FieldPlace& place) { GoTo(source, configuration, place); };
        hooks.currentModel = [this] { return ModelOf(m_ws.CurrentCustomer); };
        m_compareWindow = new TfrmConfronto(m_ws.Language, std::move(hooks), &m_window);
        // Deleting on close is what clears m_compareWindow for the next call.
        m_compareWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Both sides are chosen on every call, also on a reused window, so what the user had picked
    // there is replaced.
    m_compareWindow->First().Choose(first);
    m_compareWindow->Second().Choose(second);
    m_compareWindow->show();
    m_compareWindow->raise();
    m_compareWindow->activateWindow();
    // Without compare the user starts the comparison in the window.
    if (compare)
        m_compareWindow->Compare();
    return *m_compareWindow;
}

void ConfigurationCommands::GoTo(const SourceRef& source, const Configuration& configuration,
                                 const FieldPlace& place) {
    const auto page = PageShowing(place.Page);
    // Any source but the working one opens a new viewer on the given configuration, shown as the
    // current customer's model when it carries no customer; each Go to makes another window, which
    // does its own page lookup.
    if (source.Kind != SourceKind::Working) {
        auto* viewer =
            new TfrmVisualizza(m_ws, m_ui, configuration, ModelOf(m_ws.CurrentCustomer), &m_window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
        viewer->GoTo(place);
        return;
    }
    // For the working configuration a field that no page shows is ignored.
    if (!page)
        return;
    m_window.activateWindow();
    // ShowPage may give no widget, and then no field is focused.
    if (QWidget* open = m_window.Pages().ShowPage(*page))
        FocusField(*open, place);
}

void ConfigurationCommands::ShowVersion(const Configuration& version) {
    auto* viewer = new TfrmVisualizza(m_ws, m_ui, version, ModelOf(m_ws.CurrentCustomer), &m_window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

void ConfigurationCommands::AfterRestore() {
    // As after a load: the pages of the customer's model, a snapshot of what is now
    // stored, the caption, and the list as the archive has it.
    m_window.BuildPageTree();
    TakeSnapshot(m_ws);
    m_window.UpdateCaption();
    m_customers.Refresh();
}

TfrmStorico* ConfigurationCommands::OpenHistory(int serial, const QString& name) {
    TfrmStorico::Hooks hooks;
    hooks.open = [this](const Configuration& version) { ShowVersion(version); };
    hooks.compare = [this](const SourceRef& first, const SourceRef& second) {
        OpenCompare(first, second, true);
    };
    // A restore is refused while status polling runs; otherwise the open page first writes its
    // edits and the user is asked about unsaved changes, where Cancel stops the restore and any
    // other answer lets it go on.
    hooks.mayRestore = [this] {
        if (m_window.RefusedWhileStatusPolling())
            return false;
        m_window.SelectRoot();
        return m_customers.AskToSaveChanges() != ButtonCancel;
    };
    hooks.restored = [this] { AfterRestore(); };
    // A change to what the history keeps is written to the settings store at once, for the History
    // group only.
    hooks.keptChanged = [this] {
        WriteSettingsGroup(m_window.SettingsStore(), m_ws.Settings, SettingsGroup::History);
    };
    // A window is made on every call, also for a customer whose history is already open.
    auto* history = new TfrmStorico(m_ws, m_ui, serial, name, std::move(hooks), &m_window);
    history->setAttribute(Qt::WA_DeleteOnClose);
    history->show();
    return history;
}

void ConfigurationCommands::HistoryOfCurrent() {
    const CustomerRecord& customer = m_ws.CurrentCustomer;
    // A serial below 1 means the current customer is not stored, so there is no history; the user
    // is told so and nothing opens.
    if (customer.SerialCli < 1) {
        m_ui.ShowMessageText(m_ws.Text(Texts::HistoryNeedsStoredCustomer), MessageKind::Information,
                             ButtonOk);
        return;
    }
    OpenHistory(customer.SerialCli, FromCp1252(customer.Nome.str()));
}

void ConfigurationCommands::HistoryOfSelected() {
    // Nothing happens without a selected customer.
    const int serial = m_customers.SelectedSerial();
    if (serial < 1)
        return;
    // The window takes its name from the list's row of that serial; if no row has the serial,
    // nothing opens.
    for (const CustomerListItem& item : m_customers.Rows().Items)
        if (item.SerialCli == serial)
            OpenHistory(serial, FromCp1252(item.Nome));
}
