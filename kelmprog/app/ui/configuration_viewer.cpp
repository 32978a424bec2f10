/*
 * Builds a read-only viewer around a Workspace of its own: settings, paths, language and brand are
 * copied from the application, the customer comes from the configuration or else from the current
 * one set up as the given model, and the configuration's image fills both Image and Snapshot. The
 * viewer's PageHost builds the model's pages on that copy in its own tree and page area, a
 * ReadOnlyGuard keeps edits out of the area, and GoTo opens a field's page there.
 */
#include "app/ui/configuration_viewer.h"

#include "app/ui/page_factories.h"
#include "app/ui/page_host.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "base/ui/read_only_guard.h"
#include "compare/ui/field_focus.h"
#include "config/image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmVisualizza::TfrmVisualizza(const AppState& app, Ui& ui, const Configuration& configuration,
                               ModelKey model, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TfrmVisualizza");
    m_shown.Settings = app.Settings;
    m_shown.Paths = app.Paths;
    m_shown.Language = app.Language;
    m_shown.Brand = app.Brand;
    if (configuration.Customer) {
        m_shown.CurrentCustomer = *configuration.Customer;
    } else {
        m_shown.CurrentCustomer = app.CurrentCustomer;
        // Without a stored customer the device type follows the model, and for the A type
        // Rel_firmware follows Firmware11, so the pages built are those of the chosen model.
        m_shown.CurrentCustomer.TipoCentrale = model.VariantI ? kDeviceTypeI : kDeviceTypeA;
        if (!model.VariantI)
            m_shown.CurrentCustomer.Rel_firmware = model.Firmware11 ? "1.10" : "1.00";
    }
    m_shown.Image = configuration.Image;
    m_shown.Snapshot = configuration.Image;
    m_shown.AssignedFunctionCount = CountAssignedFunctions(configuration.Image);

    setWindowTitle(QString::fromStdString(configuration.Label) + " - " +
                   FromLanguage(app.Text(Texts::CompareCaption)));
    auto* note = new QLabel(FromLanguage(app.Text(Texts::ReadOnlyNote)), this);
    note->setObjectName("lbReadOnly");
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("tvPanel");
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(FromLanguage(app.Text(Texts::MenuPageTree)).remove('&'));
    m_area = new QWidget(this);
    m_area->setObjectName("Panel3");
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_area);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 820});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(splitter, 1);
    resize(1000, 640);

    m_pages = new PageHost(m_shown, ui, *m_tree, *m_area, this);
    RegisterConfigurationPages(*m_pages, m_shown, ui);
    m_pages->Build();
    // Hidden after Build, so the tree built from all registered pages leaves these two out.
    m_pages->HidePage(PageId::CallLists);
    m_pages->HidePage(PageId::Status);
    // The page area takes no edits; the tree beside it still chooses the pages.
    new ReadOnlyGuard(*m_area);
}

TfrmVisualizza::~TfrmVisualizza() {
    // The open page goes before the copy it shows.
    delete m_pages;
    // Pages left in the area are deleted here, while m_shown, which they work on, still exists;
    // members are destroyed only after this body.
    for (QWidget* page : m_area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete page;
}

void TfrmVisualizza::GoTo(const FieldPlace& place) {
    const auto page = PageShowing(place.Page);
    // A field that no page shows is ignored.
    if (!page)
        return;
    if (QWidget* open = m_pages->ShowPage(*page))
        FocusField(*open, place);
}
