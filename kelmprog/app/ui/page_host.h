#pragma once
#include "app/page_tree.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Ui;
struct Workspace;

// The page tree tvPanel and the page area Panel3: builds the tree for the variant and,
// when a node is chosen, closes the open page and creates the chosen one in the area.
// Pages are made by factories the areas register; a page without one is shown blank.
class PageHost : public QObject {
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget*(QWidget* parent)>;

    PageHost(Workspace& ws, Ui& ui, QTreeWidget& tree, QWidget& pageArea, QObject* parent = nullptr);

    void SetPageFactory(PageId id, PageFactory factory);

    // Rebuilds the tree for the current device type and selects the root.
    void Build();
    // The page nodes take their language texts again (after a language change).
    void RefreshCaptions();
    void SelectRoot();

    const PageTreeLayout& Layout() const { return m_layout; }
    int OpenPageIndex() const { return m_openPageIndex; }
    QWidget* OpenPage() const { return m_openPage; }
    QString OpenPageName() const { return m_openPageName; }
    QString SelectedCaption() const;

    // Alt+T: a tick on the selected node, a visual mark only.
    void ToggleMark();

    // Opens a page as choosing its node does; the page now shown, or nullptr when the
    // variant has no such page or it could not open (a page that refused to close).
    QWidget* ShowPage(PageId id);
    // Hides a page's node (a viewer that shows only the configuration's pages).
    void HidePage(PageId id);

signals:
    // After a node was chosen (also when it was the page already open).
    void nodeChosen();
    // A different page is now shown; caption and icon are the node's.
    void pageOpened(const QString& caption, const QIcon& icon);

private:
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    bool CloseOpenPage();
    void KeepOpenNodeSelected();
    void OpenNode(const PageNode& node, QTreeWidgetItem* item);
    QWidget* CreatePage(PageId id);
    QString NodeCaption(const PageNode& node) const;
    QTreeWidgetItem* ItemAt(int position) const;

    Workspace& m_ws;
    Ui& m_ui;
    QTreeWidget& m_tree;
    QWidget& m_pageArea;
    PageTreeLayout m_layout;
    std::map<PageId, PageFactory> m_factories;
    QPointer<QWidget> m_openPage;
    int m_openPageIndex = -1;
    QString m_openPageName;
    bool m_switching = false;
};

// Prepares a page for the page area: it fills the area and takes the pages' face.
void FitPage(QWidget& page);
