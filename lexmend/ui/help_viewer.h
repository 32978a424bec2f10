#pragma once
#include <QString>

class QWidget;

// The tool's manual: a PDF shown in a window of its own; without the file nothing opens.
// Gives false when the file is missing or cannot be shown.
bool ShowManualWindow(const QString& pdfPath, QWidget* owner);
