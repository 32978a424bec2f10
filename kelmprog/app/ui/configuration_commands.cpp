#include "app/ui/configuration_commands.h"

#include "app/ui/configuration_viewer.h"
#include "app/ui/main_window.h"
#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "archive/customer_list.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "common/cp1252.h"
#include "compare/ui/compare_window.h"
#include "compare/ui/field_focus.h"
#include "exchange/configuration_sources.h"

#include <QAction>
#include <QMenu>

ConfigurationCommands::ConfigurationCommands(TfrmMain& window, Workspace& ws, Ui& ui, QObject* parent)
    : QObject(parent), m_window(window), m_ws(ws), m_ui(ui) {
    AddMenuItems();
}

void ConfigurationCommands::AddMenuItems() {
    const MainMenu& menu = m_window.Menu();
    m_compare = new QAction(menu.mFile1);
    m_compare->setObjectName("mConfronta");
    // Before the separator that sets Exit apart.
    const QList<QAction*> items = menu.mFile1->actions();
    QAction* before = items.indexOf(menu.mEsci1) > 0 ? items[items.indexOf(menu.mEsci1) - 1] : menu.mEsci1;
    menu.mFile1->insertAction(before, m_compare);
    ApplyTexts();
    // The captions follow a change of language as the window's own items do.
    connect(menu.mFile1, &QMenu::aboutToShow, this, &ConfigurationCommands::ApplyTexts);
    connect(m_compare, &QAction::triggered, this, [this] {
        Guarded(m_ui, [this] {
            const int serial = m_ws.CurrentCustomer.SerialCli;
            OpenCompare(serial > 0 ? SourceSpec{SourceKind::Customer, serial, 0, {}}
                                   : SourceSpec{SourceKind::File, 0, 0, {}},
                        SourceSpec{}, false);
        });
    });
}

void ConfigurationCommands::ApplyTexts() {
    m_compare->setText(FromLanguage(m_ws.Text(Texts::MenuCompare)));
}

std::vector<SourceChoice> ConfigurationCommands::Customers() {
    std::vector<SourceChoice> choices;
    for (const CustomerListItem& item : ListCustomers(m_ws, m_ui, CustomerOrder::Nome).Items)
        choices.push_back({item.SerialCli, Cp1252ToUtf8(item.Nome + " (" + item.CodiceCliente + ")")});
    return choices;
}

TfrmConfronto& ConfigurationCommands::OpenCompare(const SourceSpec& first, const SourceSpec& second,
                                                  bool compare) {
    if (!m_compareWindow) {
        TfrmConfronto::Hooks hooks;
        hooks.lists.customers = [this] { return Customers(); };
        hooks.load = [this](const SourceSpec& source) -> std::optional<Configuration> {
            // The open page writes what was typed into the working image first.
            if (source.Kind == SourceKind::Working)
                m_window.SelectRoot();
            if (source.Kind == SourceKind::Unit && !m_ws.IsVariantI() && m_window.RefusedWhileStatusPolling())
                return std::nullopt;
            return LoadConfiguration(m_ws, m_ui, source);
        };
        hooks.goTo = [this](const SourceSpec& source, const Configuration& configuration,
                            const FieldPlace& place) { GoTo(source, configuration, place); };
        hooks.currentModel = [this] { return ModelOf(m_ws.CurrentCustomer); };
        m_compareWindow = new TfrmConfronto(m_ws.Language, std::move(hooks), &m_window);
        m_compareWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_compareWindow->First().Choose(first);
    m_compareWindow->Second().Choose(second);
    m_compareWindow->show();
    m_compareWindow->raise();
    m_compareWindow->activateWindow();
    if (compare)
        m_compareWindow->Compare();
    return *m_compareWindow;
}

void ConfigurationCommands::GoTo(const SourceSpec& source, const Configuration& configuration,
                                 const FieldPlace& place) {
    const auto page = PageShowing(place.Page);
    if (source.Kind != SourceKind::Working) {
        auto* viewer =
            new TfrmVisualizza(m_ws, m_ui, configuration, ModelOf(m_ws.CurrentCustomer), &m_window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
        viewer->GoTo(place);
        return;
    }
    if (!page)
        return;
    m_window.activateWindow();
    if (QWidget* open = m_window.Pages().ShowPage(*page))
        FocusField(*open, place);
}
