/*
 * Renders a SheetDocument on paper through Qt rich text. SheetHtml writes the sheet as HTML
 * headings and tables. PaintSheet lays that HTML out in a QTextDocument sized to the device's page
 * minus a footer band, then paints it page by page under the footer name and page count.
 * WriteSheetPdf runs PaintSheet on a PDF writer over a file, PaperOfLocale picks the paper, and
 * MakePainterApplication provides the GUI application that text layout needs when there is no
 * window.
 */
#include "sheet/ui/sheet_paper.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr double kMarginMm = 15;
constexpr int kPdfResolution = 300;
constexpr int kBodyPoints = 9;

QString Html(const std::string& utf8) {
    // Every text from the sheet goes through HTML escaping, so a caption holding < or & prints as
    // typed.
    return QString::fromStdString(utf8).toHtmlEscaped();
}

void AddLines(QString& html, const std::vector<SheetLine>& lines) {
    html += "<table cellspacing='0' cellpadding='2'>";
    for (const SheetLine& line : lines)
        html += "<tr><td><b>" + Html(line.Caption) + "</b></td><td>" + Html(line.Value) + "</td></tr>";
    html += "</table>";
}

void AddTable(QString& html, const SheetTable& table) {
    if (!table.Title.empty())
        html += "<h3>" + Html(table.Title) + "</h3>";
    html += "<table border='1' cellspacing='0' cellpadding='2' width='100%'><thead>";
    // Example: columns blank, 1 to 8 and Service, with one band at 1 over 8. The first row holds
    // the blank header spanning two rows, the band spanning eight columns and Service spanning two
    // rows; the second row holds 1 to 8 alone.
    if (!table.Bands.empty()) {
        // The band row: a band over its columns, each other column's caption over both rows.
        html += "<tr>";
        for (std::size_t c = 0; c < table.Columns.size();) {
            // A band is found by its first column, and c then jumps past all of its columns.
            const auto band = std::find_if(table.Bands.begin(), table.Bands.end(),
                                           [c](const SheetBand& b) { return b.First == c; });
            if (band != table.Bands.end()) {
                html += "<th colspan='" + QString::number(band->Count) + "'>" + Html(band->Text) + "</th>";
                c += band->Count;
            } else {
                html += "<th rowspan='2'>" + Html(table.Columns[c]) + "</th>";
                ++c;
            }
        }
        html += "</tr>";
    }
    html += "<tr>";
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
        const bool banded = std::any_of(table.Bands.begin(), table.Bands.end(), [c](const SheetBand& b) {
            return c >= b.First && c < b.First + b.Count;
        });
        // Columns that already span both rows are skipped here. Without bands this is the only
        // header row and holds every caption.
        if (table.Bands.empty() || banded)
            html += "<th>" + Html(table.Columns[c]) + "</th>";
    }
    html += "</tr></thead>";
    for (const auto& row : table.Rows) {
        html += "<tr>";
        // The first cell is the row caption, set bold and kept on one line.
        for (std::size_t c = 0; c < row.size(); ++c)
            html += (c == 0 ? "<td style='white-space:nowrap'><b>" : "<td>") + Html(row[c]) +
                    (c == 0 ? "</b></td>" : "</td>");
        html += "</tr>";
    }
    html += "</table>";
}

} // namespace

QString SheetHtml(const SheetDocument& sheet) {
    QString html = "<html><body><h1>" + Html(sheet.Title) + "</h1>";
    AddLines(html, sheet.Particulars);
    html += "<p></p>";
    AddLines(html, sheet.Facts);
    html += "<p><i>" + Html(sheet.Scope) + "</i></p>";
    for (const SheetSection& section : sheet.Sections) {
        html += "<h2>" + Html(section.Page) + "</h2>";
        if (section.AllDefault)
            html += "<p>" + Html(sheet.AllDefaultNote) + "</p>";
        for (const SheetTable& table : section.Tables)
            AddTable(html, table);
        for (const SheetGroup& group : section.Groups) {
            if (!group.Title.empty())
                html += "<h3>" + Html(group.Title) + "</h3>";
            AddLines(html, group.Lines);
        }
    }
    return html + "</body></html>";
}

void PaintSheet(const SheetDocument& sheet, QPagedPaintDevice& device) {
    QPainter painter(&device);
    QTextDocument document;
    // Laying out against the device makes font metrics and page breaks those of the printer or PDF
    // resolution, not the screen's.
    document.documentLayout()->setPaintDevice(&device);
    QFont font("DejaVu Sans", kBodyPoints);
    // Letters apart, as typed: a ligature ("fi" as one glyph) would keep a reader of the
    // PDF from finding the word it is in.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(SheetHtml(sheet));

    const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QFontMetricsF metrics(font, &device);
    // Two lines are kept below the body, and the footer line sits half a line below it.
    const double footerHeight = metrics.height() * 2;
    const double bodyHeight = paper.height() - footerHeight;
    document.setPageSize(QSizeF(paper.width(), bodyHeight));
    // Counted after setPageSize, since the page count depends on the body height.
    const int pages = document.pageCount();
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        // The whole document is shifted up past the earlier pages, and the clip rectangle keeps
        // only this page's slice.
        painter.translate(0, -page * bodyHeight);
        document.drawContents(&painter, QRectF(0, page * bodyHeight, paper.width(), bodyHeight));
        painter.restore();
        const QRectF footer(0, bodyHeight + metrics.height() * 0.5, paper.width(), metrics.height());
        painter.drawText(footer, Qt::AlignLeft, QString::fromStdString(sheet.Footer));
        // Reads as the page word, then n / total, e.g. Page 2 / 5.
        painter.drawText(footer, Qt::AlignRight,
                         QString::fromStdString(sheet.PageWord) +
                             QString(" %1 / %2").arg(page + 1).arg(pages));
    }
}

QPageSize PaperOfLocale(const QLocale& locale) {
    // Where paper is measured in inches (ISO 216 never took on there).
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,
        QLocale::Guatemala,    QLocale::ElSalvador, QLocale::Honduras,
        QLocale::Nicaragua,    QLocale::CostaRica,  QLocale::Panama,
        QLocale::Colombia,     QLocale::Venezuela,  QLocale::Chile,
        QLocale::Philippines,  QLocale::PuertoRico, QLocale::DominicanRepublic,
    };
    const bool inches =
        std::find(std::begin(letter), std::end(letter), locale.territory()) != std::end(letter);
    return QPageSize(inches ? QPageSize::Letter : QPageSize::A4);
}

std::string WriteSheetPdf(const SheetDocument& sheet, const std::string& path, const QPageSize& paper) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return path + ": " + file.errorString().toStdString();
    {
        // The writer lives in its own scope, so its destructor finishes the PDF before the file is
        // closed and checked for errors.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        writer.setTitle(QString::fromStdString(sheet.Title + " - " + sheet.Footer));
        // The second fact is the program and its version, as BuildSheet orders them; a sheet with
        // fewer facts gets no creator.
        writer.setCreator(
            QString::fromStdString(sheet.Facts.size() > 1 ? sheet.Facts[1].Value : std::string()));
        PaintSheet(sheet, writer);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return path + ": " + file.errorString().toStdString();
    return {};
}

std::unique_ptr<QCoreApplication> MakePainterApplication(int& argc, char** argv) {
    // Laying out text needs fonts, which only a GUI application has; the offscreen
    // platform gives one without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is set only when QT_QPA_PLATFORM is empty, so a caller's choice still wins; it
    // must be set before the application is created.
    return std::make_unique<QGuiApplication>(argc, argv);
}
