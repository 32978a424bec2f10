#pragma once
#include <QString>

// Renders a manual written in Markdown (.md) or HTML (.html, .htm) as an A4 PDF with
// page numbers. The title goes into the PDF's properties; empty takes the first heading.
// Returns the error text, empty on success.
QString RenderManual(const QString& inputPath, const QString& outputPath, const QString& title);
