/*
 * Drives the page tree of the main window in tests. The constructor stores the device type and
 * firmware settings and queues a step for before the window shows, which registers the pages and
 * wires the image reset and snapshot hooks to this fixture's state. Open finds a page by the
 * caption the tree shows, selects it and returns the page that is then open.
 */
#include "tests/pages/page_window.h"

#include "app/ui/page_factories.h"
#include "app/ui/page_host.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/qt_text.h"
#include "config/image.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

PageWindow::PageWindow(std::uint8_t tipoCentrale, const std::string& firmware) {
    Set("Miscellaneous/TipoCentrale", std::to_string(tipoCentrale).c_str());
    Set("Miscellaneous/Firmware", firmware.c_str());
    beforeShow = [this] {
        RegisterPages(window->Pages(), ws, ui);
        window->hooks.resetImage = [this] { ResetImage(ws, false); };
        window->hooks.takeSnapshot = [this] { TakeSnapshot(ws); };
    };
}

// Opens a page by the caption the tree shows: it converts the language text to the tree's encoding
// and searches the root's children, so only pages directly under the root are found.
QWidget* PageWindow::Open(int captionText) {
    const QString caption = FromCp1252(ws.Text(captionText));
    QTreeWidgetItem* root = Tree().topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == caption) {
            Tree().setCurrentItem(root->child(i));
            // Processing events lets the selection change open the page before OpenPage is read.
            QApplication::processEvents();
            return OpenPage();
        }
    // A missing caption records a test failure and returns null; callers such as the screens test
    // assert on that.
    ADD_FAILURE() << "no page " << caption.toStdString();
    return nullptr;
}

QWidget* PageWindow::OpenPhoneNumbers() {
    return Open(Texts::PagePhoneNumbers);
}

QWidget* PageWindow::OpenOutputs() {
    return Open(Texts::PageOutputs);
}

void PageWindow::CloseOpenPage() {
    window->SelectRoot();
    QApplication::processEvents();
}

QWidget* PageWindow::OpenPage() const {
    return window->Pages().OpenPage();
}

PageGrid& PageWindow::Grid(const char* name) const {
    auto* grid = window->findChild<PageGrid*>(name);
    EXPECT_NE(grid, nullptr) << name;
    return *grid;
}

// Scrolling to the cell first matters, because the rectangle of a cell that is scrolled out of
// view does not lie in the viewport and a click there would miss it.
QPoint CellCentre(PageGrid& grid, int row, int column) {
    grid.scrollTo(grid.model()->index(row, column));
    return grid.visualRect(grid.model()->index(row, column)).center();
}
