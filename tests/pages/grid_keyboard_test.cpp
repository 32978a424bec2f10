// Every grid of every editing page, as a keyboard user and a screen reader meet it: Tab
// leaves it for the next control (Ctrl+Tab even from an editor), and every column has a
// name a screen reader can say.
#include "base/texts.h"
#include "base/ui/grid/grid_model.h"
#include "base/ui/grid/page_grid.h"
#include "tests/pages/page_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One page to check: the device type to start with and the caption of the page to open.
struct PageOfVariant {
    std::uint8_t type;
    int caption;
};
// The pages opened for each device type by both grid tests and the group-name test.
constexpr PageOfVariant kPages[] = {
    {kDeviceTypeA, Texts::PagePhoneNumbers}, {kDeviceTypeA, Texts::PageVoiceDialer},
    {kDeviceTypeA, Texts::PageSms},          {kDeviceTypeA, Texts::PageOutputs},
    {kDeviceTypeI, Texts::PagePhoneNumbers}, {kDeviceTypeI, Texts::PageSms},
    {kDeviceTypeI, Texts::PageOutputs},      {kDeviceTypeI, Texts::PageDigitalCommunicator},
};

// True when focus is on the widget itself or on anything inside it, such as its open editor.
bool FocusInside(const QWidget& widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &widget || widget.isAncestorOf(focus));
}

// Focus on the grid, one key, and where the focus went.
void Press(QWidget& grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to whatever has focus, so an open editor gets it instead of the grid.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

struct Window : PageWindow {
    // Keyboard focus only reaches widgets of an active window, so the window is activated and the
    // test waits for that.
    explicit Window(std::uint8_t type) : PageWindow(type) {
        Start();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// Each visible grid on each page takes focus, and then both Tab and Shift+Tab must move focus out
// of it.
TEST(GridKeyboard, TabLeavesEveryGridBothWays) {
    for (const auto& p : kPages) {
        Window f(p.type);
        QWidget* page = f.Open(p.caption);
        ASSERT_NE(page, nullptr);
        for (PageGrid* grid : page->findChildren<PageGrid*>()) {
            // A hidden grid can't take focus, so it is skipped.
            if (!grid->isVisible())
                continue;
            SCOPED_TRACE(grid->objectName().toStdString());
            grid->setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(FocusInside(*grid));
            Press(*grid, Qt::Key_Tab);
            EXPECT_FALSE(FocusInside(*grid)) << "Tab leaves the grid";
            // Focus is put back before the second key, because the first key moved it away.
            grid->setFocus();
            QApplication::processEvents();
            Press(*grid, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_FALSE(FocusInside(*grid)) << "Shift+Tab leaves it backwards";
        }
    }
}

// The phone numbers grid of variant I has 95 rows: a hundred Tabs once stayed in it.
TEST(GridKeyboard, EditingTabGoesToTheNextCellAndCtrlTabLeavesWithTheEditKept) {
    Window f(kDeviceTypeI);
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    grid.setFocus();
    // Row 0, column 1 is the name cell where the edit starts.
    const QModelIndex name = grid.Model().index(0, 1);
    grid.setCurrentIndex(name);
    grid.edit(name);
    QApplication::processEvents();
    // Opening the editor moves focus into it, so the focus widget is the editor.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typing replace the cell's text.
    editor->selectAll();
    QTest::keyClicks(editor, "Office");
    // Tab inside an editor commits the text and moves on to the next cell, instead of leaving the
    // grid.
    Press(grid, Qt::Key_Tab);
    EXPECT_TRUE(FocusInside(grid)) << "while editing, Tab goes on to the next cell";
    EXPECT_EQ(grid.currentIndex(), grid.Model().index(0, 2));
    EXPECT_EQ(grid.Model().index(0, 1).data().toString(), "Office");
    QTest::keyClicks(QApplication::focusWidget(), "021");
    // Ctrl+Tab leaves the grid from inside an editor, and the edit is still committed.
    Press(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(FocusInside(grid)) << "Ctrl+Tab leaves the grid from an editor";
    EXPECT_EQ(grid.Model().index(0, 2).data().toString(), "021") << "the edit is kept";
}

// Each shown column of each grid needs a header text for assistive tools, and the table's first
// cell in that column must expose a named column header.
TEST(GridAccessibility, EveryColumnOfEveryGridHasAName) {
    for (const auto& p : kPages) {
        Window f(p.type);
        QWidget* page = f.Open(p.caption);
        ASSERT_NE(page, nullptr);
        for (PageGrid* grid : page->findChildren<PageGrid*>()) {
            SCOPED_TRACE(grid->objectName().toStdString());
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
            ASSERT_NE(table, nullptr);
            ASSERT_NE(table->tableInterface(), nullptr);
            for (int column = 0; column < grid->Model().columnCount(); ++column) {
                // Hidden columns are skipped, and so are empty grids, because they have no cell on
                // row 0 to ask.
                if (grid->isColumnHidden(column) || grid->Model().rowCount() == 0)
                    continue;
                EXPECT_FALSE(grid->Model()
                                 .headerData(column, Qt::Horizontal, Qt::AccessibleTextRole)
                                 .toString()
                                 .isEmpty())
                    << "column " << column;
                // The header is also checked as reached through a cell's accessible interface,
                // which is the route a screen reader takes.
                QAccessibleInterface* cell = table->tableInterface()->cellAt(0, column);
                ASSERT_NE(cell, nullptr);
                const auto headers = cell->tableCellInterface()->columnHeaderCells();
                ASSERT_FALSE(headers.isEmpty()) << "column " << column;
                EXPECT_FALSE(headers[0]->text(QAccessible::Name).isEmpty()) << "column " << column;
            }
        }
    }
}

// The two option groups of the phone numbers page are not both "Options" to a screen reader.
TEST(GridAccessibility, NoTwoGroupsOfAPageShareAName) {
    // Within each page, no two visible group boxes may share an accessible name.
    for (const auto& p : kPages) {
        Window f(p.type);
        QWidget* page = f.Open(p.caption);
        ASSERT_NE(page, nullptr);
        QStringList names;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Only visible group boxes count; item views are left out.
            if (!w->isVisible() || w->inherits("QAbstractItemView") || !w->inherits("QGroupBox"))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const QString name = a ? a->text(QAccessible::Name) : QString();
            // Unnamed groups are not compared.
            if (name.isEmpty())
                continue;
            EXPECT_FALSE(names.contains(name))
                << name.toStdString() << " on page " << p.caption << " (" << w->objectName().toStdString()
                << ", title " << qobject_cast<QGroupBox*>(w)->title().toStdString() << ")";
            names << name;
        }
    }
}

} // namespace
