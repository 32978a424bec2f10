#pragma once
#include "tests/app/main_window_fixture.h"

#include <QString>

#include <cstdint>
#include <string>

class PageGrid;
class QWidget;

// The main window with the editing pages registered, over its own start folder, for a
// device type and firmware given before it starts.
struct PageWindow : MainWindowFixture {
    PageWindow(std::uint8_t tipoCentrale, const std::string& firmware = "1.10");

    // Chooses the tree node whose caption is language text `captionText` (as a click on
    // it does) and returns the page it opened.
    QWidget* Open(int captionText);
    QWidget* OpenPhoneNumbers();
    QWidget* OpenOutputs();
    // Selects the tree's root, which closes the open page.
    void CloseOpenPage();
    QWidget* OpenPage() const;
    PageGrid& Grid(const char* name) const;
};

// Where a grid cell is on the screen, for mouse clicks.
QPoint CellCentre(PageGrid& grid, int row, int column);
