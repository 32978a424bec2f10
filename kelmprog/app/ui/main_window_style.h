#pragma once
#include <QString>

// The main window's look: a dark toolbar with white bold captions, light panel
// headers, a framed left column and a quiet page area.
QString MainWindowStyleSheet();
