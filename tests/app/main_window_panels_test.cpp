/*
 * Drives the main window's left column through its pin and hide buttons, F9, F10, hovering and
 * focus loss. It checks which panels are visible, whether the page name button works as a
 * drop-down, and where the page area starts. Panels wraps a fixture and reads visibility by object
 * name. Each test starts its own window, and the last two start from stored settings.
 */
#include "app/ui/frame_area.h"
#include "app/ui/left_column.h"
#include "app/ui/page_button.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
struct Panels {
    MainWindowFixture& f;
    bool column() const { return f.Widget("Panel1").isVisible(); }
    bool tree() const { return f.Widget("panel_O").isVisible(); }
    bool customers() const { return f.Widget("panel_c").isVisible(); }
    bool dropDown() const { return f.window->PageNameButton().DropDown(); }
    // The page area starts right of a docked column, at the left edge otherwise.
    bool pageBesideColumn() const { return f.Widget("Panel3").x() > f.Widget("Panel1").width(); }
    void Click(const char* button) const { static_cast<QToolButton&>(f.Widget(button)).click(); }
    void Hover() const {
        // Sending an enter event to the page name button is how hovering over it is simulated.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&f.window->PageNameButton(), &enter);
    }
};
} // namespace

TEST(MainWindowPanels, UnpinningWithTheCustomerPanelHiddenHidesTheColumn) {
    MainWindowFixture f;
    f.Start();
    Panels p{f};
    // Hiding the customers first leaves the tree as the column's only content, so unpinning it
    // below leaves the column nothing to show.
    p.Click("SpeedButton2");
    EXPECT_FALSE(f.Action("mClienti1").isChecked());
    EXPECT_FALSE(p.customers());
    EXPECT_TRUE(p.column());

    p.Click("SpeedButton1");
    EXPECT_FALSE(f.Action("mCartelle").isChecked());
    EXPECT_FALSE(p.column());
    EXPECT_TRUE(p.dropDown());
    // Once unpinned, Panel6 shows sbSpillo in place of SpeedButton1.
    EXPECT_TRUE(f.Widget("sbSpillo").isVisibleTo(&f.Widget("Panel6")));
    EXPECT_FALSE(f.Widget("SpeedButton1").isVisibleTo(&f.Widget("Panel6")));
    EXPECT_EQ(f.Widget("Panel3").x(), f.Widget("Panel1").x()); // the page takes the full width

    // The drop-down button pops the tree out over the page; choosing a page puts it away.
    f.window->PageNameButton().click();
    EXPECT_TRUE(p.column());
    EXPECT_TRUE(p.tree());
    // Popped out, the column lies over the page instead of pushing the page to the right.
    EXPECT_FALSE(p.pageBesideColumn());
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(1));
    EXPECT_FALSE(p.column());
    EXPECT_EQ(f.window->PageNameButton().text(), "Voice dialer");

    // F10 and hovering the button bring it out too.
    f.window->activateWindow();
    // F10 only reaches its shortcut once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_F10);
    EXPECT_TRUE(p.tree());
    QTreeWidgetItem* open = f.Tree().topLevelItem(0)->child(1); // a click on the page already open
    // The click hides the column even though the open page does not change.
    QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, {}, f.Tree().visualItemRect(open).center());
    EXPECT_FALSE(p.column());
    p.Hover();
    EXPECT_TRUE(p.tree());
    // Losing focus to a mouse click elsewhere puts the popped-out tree away as well.
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&f.Tree(), &leave);
    EXPECT_FALSE(p.column());
}

TEST(MainWindowPanels, UnpinnedTreeBesideTheCustomers) {
    MainWindowFixture f;
    f.Start();
    Panels p{f};
    f.Action("mCartelle").setChecked(false);
    // With the customers still shown, unpinning hides only the tree; the column stays docked and
    // the page sits beside it.
    EXPECT_TRUE(p.column());
    EXPECT_FALSE(p.tree());
    EXPECT_TRUE(p.customers());
    EXPECT_TRUE(p.dropDown());
    EXPECT_TRUE(p.pageBesideColumn());
    p.Hover(); // the column is there: hovering does not pop the tree out
    EXPECT_FALSE(p.tree());

    // sbSpillo pins the tree back, checking mCartelle again and ending drop-down mode.
    p.Click("sbSpillo");
    EXPECT_TRUE(f.Action("mCartelle").isChecked());
    EXPECT_TRUE(p.tree());
    EXPECT_FALSE(p.dropDown());
    EXPECT_TRUE(f.Widget("SpeedButton1").isVisibleTo(&f.Widget("Panel6")));
}

TEST(MainWindowPanels, F9TogglesTheCustomerPanel) {
    MainWindowFixture f;
    f.Start();
    Panels p{f};
    f.Action("mClienti1").trigger();
    EXPECT_FALSE(p.customers());
    f.Action("mClienti1").trigger();
    EXPECT_TRUE(p.customers());
    EXPECT_TRUE(p.tree());
}

TEST(MainWindowPanels, StoredLayoutIsAppliedAtFirstShow) {
    MainWindowFixture f;
    f.Set("Miscellaneous/Show1", "0");
    f.Set("Miscellaneous/Show2", "0");
    f.Start();
    Panels p{f};
    EXPECT_FALSE(f.Action("mCartelle").isChecked());
    EXPECT_FALSE(f.Action("mClienti1").isChecked());
    EXPECT_FALSE(p.column());
    EXPECT_TRUE(p.dropDown());
    f.window->close();
    // Closing writes the stored layout back unchanged.
    EXPECT_EQ(f.Stored("Miscellaneous/Show1"), "0");
    EXPECT_EQ(f.Stored("Miscellaneous/Show2"), "0");
}

TEST(MainWindowPanels, StoredTreeHeightIsTheTreePanelsHeight) {
    MainWindowFixture f;
    f.Set("Miscellaneous/Show3", "120");
    f.Start();
    // Lets the splitter lay out before its sizes are read; the stored 120 becomes the height of
    // the first pane, panel_O.
    QApplication::processEvents();
    auto& splitter = static_cast<QSplitter&>(f.Widget("Splitter2"));
    EXPECT_EQ(splitter.sizes().value(0), 120);
    EXPECT_EQ(f.Widget("panel_O").height(), 120);
}
