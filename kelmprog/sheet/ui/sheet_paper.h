#pragma once
#include "sheet/sheet_document.h"

#include <QPageSize>
#include <QString>

#include <memory>
#include <string>

class QCoreApplication;
class QLocale;
class QPagedPaintDevice;

// The configuration sheet on paper: laid out as tables, in pages with the customer's name
// and the page number at the bottom, on any paged device (a PDF writer, a printer).
void PaintSheet(const SheetDocument& sheet, QPagedPaintDevice& device);

// The sheet as rich text (what PaintSheet lays out).
QString SheetHtml(const SheetDocument& sheet);

// The paper a locale's country uses: US Letter in North and Central America and a few
// countries beside, A4 everywhere else.
QPageSize PaperOfLocale(const QLocale& locale);

// Writes the sheet as a PDF file on that paper; empty on success, else why not.
std::string WriteSheetPdf(const SheetDocument& sheet, const std::string& path, const QPageSize& paper);

// The application a program without windows needs to lay out text (kelmctl sheet): a
// GUI application on Qt's offscreen platform, which needs no display.
std::unique_ptr<QCoreApplication> MakePainterApplication(int& argc, char** argv);
