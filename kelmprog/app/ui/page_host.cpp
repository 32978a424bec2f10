/*
 * Fills a two-level page tree and keeps one page open at a time in the page area. Build rebuilds
 * the tree from ApplyPageTree and selects the root. Selecting a node runs OnCurrentItemChanged,
 * which calls OpenNode to close the open page (a page may refuse) and create the new one through
 * its factory. The open node's position, the open page and its caption are shared state, and
 * m_switching mutes the selection handler while OpenNode or KeepOpenNodeSelected move the
 * selection themselves.
 */
#include "app/ui/page_host.h"

#include "app/ui/logo_page.h"
#include "app/workspace.h"
#include "base/ui/guarded.h"
#include "base/ui/icons.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Position 0 is the root. The image role keeps the base icon index so ToggleMark can switch back,
// and the mark role holds the toggled flag.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;

// A page whose window has not been built yet: an empty area, claiming nothing.
QWidget* BlankPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("pagePlaceholder");
    return page;
}
} // namespace

// Changes only the family and keeps the size, and Expanding lets the page fill the page area's
// layout.
void FitPage(QWidget& page) {
    QFont font = page.font();
    font.setFamily("Arial");
    page.setFont(font);
    page.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PageHost::PageHost(Workspace& ws, Ui& ui, QTreeWidget& tree, QWidget& pageArea, QObject* parent)
    : QObject(parent), m_ws(ws), m_ui(ui), m_tree(tree), m_pageArea(pageArea) {
    // OpenNode adds each page to this layout, so a page area without one gets a margin-free
    // vertical layout here.
    if (!m_pageArea.layout()) {
        auto* layout = new QVBoxLayout(&m_pageArea);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The logo page is built in and can still be replaced through SetPageFactory.
    m_factories[PageId::Logo] = [this](QWidget* parent) { return new TfrmLogo(m_ws, parent); };
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, &PageHost::OnCurrentItemChanged);
    // A click on the node already selected still counts as a choice (it hides the un-pinned tree).
    connect(&m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, kPositionRole).toInt() == m_openPageIndex)
            emit nodeChosen();
    });
}

void PageHost::SetPageFactory(PageId id, PageFactory factory) {
    m_factories[id] = std::move(factory);
}

QString PageHost::NodeCaption(const PageNode& node) const {
    // The root takes the layout's caption as it stands, while every other node goes through the
    // language texts.
    if (node.Id == PageId::Logo)
        return QString::fromStdString(m_layout.RootCaption);
    return FromLanguage(m_ws.Text(node.CaptionText));
}

void PageHost::Build() {
    // Updates are off and signals blocked while the tree is cleared and refilled, so no page opens
    // halfway through. The first node becomes the root and every later node one of its children.
    m_tree.setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(m_tree);
        m_layout = ApplyPageTree(m_ws);
        m_tree.clear();
        QTreeWidgetItem* root = nullptr;
        for (const auto& node : m_layout.Nodes) {
            auto* item = root ? new QTreeWidgetItem(root) : new QTreeWidgetItem(&m_tree);
            if (!root)
                root = item;
            item->setText(0, NodeCaption(node));
            item->setIcon(0, PageImage(node.Image));
            item->setData(0, kPositionRole, node.Position);
            item->setData(0, kImageRole, node.Image);
        }
        m_tree.expandAll();
    }
    m_tree.setUpdatesEnabled(true);
    // Runs after the blocker ends, so the root page opens, or is kept if it is already the open
    // page.
    SelectRoot();
}

void PageHost::RefreshCaptions() {
    for (const auto& node : m_layout.Nodes)
        if (QTreeWidgetItem* item = ItemAt(node.Position); item && node.Id != PageId::Logo)
            item->setText(0, NodeCaption(node));
}

QTreeWidgetItem* PageHost::ItemAt(int position) const {
    QTreeWidgetItem* root = m_tree.topLevelItem(0);
    // Only the root's direct children are searched. An empty tree or an unknown position gives
    // null.
    if (!root || position == 0)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, kPositionRole).toInt() == position)
            return root->child(i);
    return nullptr;
}

void PageHost::SelectRoot() {
    QTreeWidgetItem* root = ItemAt(0);
    if (!root)
        return;
    // When the root is already current, setCurrentItem emits nothing, so the handler is called
    // directly and still closes any other open page.
    if (m_tree.currentItem() == root)
        OnCurrentItemChanged(root, nullptr);
    else
        m_tree.setCurrentItem(root);
}

QString PageHost::SelectedCaption() const {
    const QTreeWidgetItem* item = m_tree.currentItem();
    return item ? item->text(0) : QString();
}

void PageHost::ToggleMark() {
    QTreeWidgetItem* item = m_tree.currentItem();
    if (!item)
        return;
    const bool marked = !item->data(0, kMarkRole).toBool();
    const int image = item->data(0, kImageRole).toInt();
    item->setData(0, kMarkRole, marked);
    item->setIcon(0, marked ? MarkedPageImage(image) : PageImage(image));
}

QWidget* PageHost::ShowPage(PageId id) {
    for (const auto& node : m_layout.Nodes) {
        if (node.Id != id)
            continue;
        if (QTreeWidgetItem* item = ItemAt(node.Position))
            m_tree.setCurrentItem(item);
        // Null when the selection did not open this page, for example while busy or when the open
        // page refused to close.
        return m_openPageIndex == node.Position ? m_openPage.data() : nullptr;
    }
    return nullptr;
}

void PageHost::HidePage(PageId id) {
    for (const auto& node : m_layout.Nodes)
        if (node.Id == id)
            if (QTreeWidgetItem* item = ItemAt(node.Position))
                item->setHidden(true);
}

void PageHost::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*) {
    // m_switching stops the re-entrant calls caused by OpenNode and KeepOpenNodeSelected.
    if (!current || m_switching)
        return;
    const int position = current->data(0, kPositionRole).toInt();
    if (position == m_openPageIndex) {
        emit nodeChosen();
        return;
    }
    // While a transfer runs the image must stay as it is: no page may open.
    if (m_ui.Busy() && position != 0) {
        SelectRoot();
        return;
    }
    const PageNode* node = NodeAt(m_layout, position);
    if (!node)
        return;
    // Guarded reports a failing page build through the ui instead of letting it leave the slot,
    // and nodeChosen is emitted either way.
    Guarded(m_ui, [&] { OpenNode(*node, current); });
    emit nodeChosen();
}

bool PageHost::CloseOpenPage() {
    if (!m_openPage)
        return true;
    // A page may refuse to close (the status page while it owns the port).
    if (!m_openPage->close())
        return false;
    // m_openPage is a guarded pointer, so after this it reads null.
    delete m_openPage.data();
    return true;
}

void PageHost::OpenNode(const PageNode& node, QTreeWidgetItem* item) {
    m_switching = true;
    m_pageArea.setUpdatesEnabled(false);
    // Turns updates back on and clears m_switching on every exit, the refusal return and
    // exceptions included.
    struct Restore {
        PageHost& host;
        ~Restore() {
            host.m_pageArea.setUpdatesEnabled(true);
            host.m_switching = false;
        }
    } restore{*this};

    if (!CloseOpenPage()) {
        if (QTreeWidgetItem* open = ItemAt(m_openPageIndex))
            m_tree.setCurrentItem(open);
        // A mouse press selects the clicked node after this handler: the open page's node
        // is put back once more when the click is done, so the highlight stays with it.
        QMetaObject::invokeMethod(
            this, [this] { KeepOpenNodeSelected(); }, Qt::QueuedConnection);
        return;
    }
    // Cleared before the new page is built, so a throwing factory leaves no stale record of the
    // old page.
    m_openPageIndex = -1;
    m_openPageName.clear();
    QWidget* page = CreatePage(node.Id);
    FitPage(*page);
    m_pageArea.layout()->addWidget(page);
    page->show();
    m_openPage = page;
    m_openPageIndex = node.Position;
    // The name is the tree's visible caption and goes out with pageOpened.
    m_openPageName = item->text(0);
    emit pageOpened(m_openPageName, PageImage(node.Image));
}

void PageHost::KeepOpenNodeSelected() {
    QTreeWidgetItem* open = ItemAt(m_openPageIndex);
    // Nothing to do when the open node is already the only selected and current item.
    if (!open || (m_tree.currentItem() == open && open->isSelected() && m_tree.selectedItems().size() == 1))
        return;
    // Set so that setCurrentItem does not run OnCurrentItemChanged again.
    m_switching = true;
    m_tree.setCurrentItem(open);
    m_tree.clearSelection();
    open->setSelected(true);
    m_switching = false;
}

QWidget* PageHost::CreatePage(PageId id) {
    const auto found = m_factories.find(id);
    // An empty factory and a null result both fall back to the blank page, so OpenNode always gets
    // a widget.
    QWidget* page = found != m_factories.end() && found->second ? found->second(&m_pageArea) : nullptr;
    return page ? page : BlankPage(&m_pageArea);
}
