#pragma once
#include <QString>

// The main window's look, every colour taken from the desktop's palette (light or dark):
// a toolbar in the button face underlined in the selection colour, with bold captions;
// panel headers in the button face, framed panels in the base colour and a quiet page
// area in the window colour. Qt reads the palette when the sheet is set, so the window
// sets it again when the palette changes.
QString MainWindowStyleSheet();
