#pragma once
#include <QString>

#include <string>
#include <vector>

class QWidget;

// A text a window shows, where it shows it and whether it fits its room. Paths name a
// widget by its place in the window (class, object name or rank), so the same window in
// two languages gives the same paths.
struct ShownText {
    std::string Path;
    QString Text;
    bool Caption = true; // the program's own words (not a cell holding configuration data)
    bool Clipped = false;
    int Need = 0; // the pixels (or LCD characters) the text needs, and has
    int Room = 0;
    QChar Mnemonic; // a menu item's or button's accelerator letter (the one after "&"), lower case
};

// The accelerator letter of a caption, lower case; null when it has none.
QChar MnemonicOf(const QString& caption);

// Every text of the window and its visible children: titles, labels, buttons, group
// titles, tabs, drop-down items, headers and cells of grids and lists, tool tips, menu
// items and the LCD's lines.
std::vector<ShownText> WalkTexts(QWidget& window, const std::string& where);
