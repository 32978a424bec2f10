/*
 * Turns a Markdown or HTML manual into an A4 PDF. RenderManual reads the file as UTF-8 and loads
 * it into a QTextDocument with a default body font. StyleHeadings then colours and sizes the
 * headings and records the first heading's text, and StyleTables gives each top-level table thin
 * collapsed borders and a shaded header row. Finally the document is printed through a QPdfWriter,
 * and the first heading becomes the PDF title when no title is passed.
 */
#include "manual_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QColor kHeading(0x1b, 0x34, 0x61);
const QColor kRule(0xb7, 0xc0, 0xcc);
const QColor kTableHead(0xe4, 0xe9, 0xf0);
constexpr int kResolution = 300;

// The point size and the space above for one heading level.
struct HeadingLook {
    qreal points;
    qreal spaceBefore;
};
// Levels 1 to 4; deeper levels look like level 4.
constexpr HeadingLook kHeadings[] = {{22, 0}, {15, 18}, {12, 12}, {11, 8}};

QFont BodyFont() {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

// Only .md and .markdown, in any letter case, take the Markdown path; every other suffix is parsed
// as HTML.
bool IsMarkdown(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "md" || suffix == "markdown";
}

void StyleHeadings(QTextDocument& doc, QString& firstHeading) {
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // headingLevel is 0 for ordinary paragraphs, so only heading blocks are styled.
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        if (firstHeading.isEmpty())
            firstHeading = block.text();
        // Levels above 4 are clamped to the last entry, so a level 6 heading gets 11 pt with 8 of
        // space above.
        const HeadingLook& look = kHeadings[std::min(level, 4) - 1];
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        blockFormat.setTopMargin(look.spaceBefore);
        blockFormat.setBottomMargin(6);
        // Every chapter starts on a new page, the title page aside.
        if (level == 2)
            blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(blockFormat);
        // Selecting the whole block lets mergeCharFormat change colour, size and weight on its
        // text while keeping the other character properties it already has.
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat charFormat;
        charFormat.setForeground(kHeading);
        charFormat.setFontPointSize(look.points);
        charFormat.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(charFormat);
    }
}

void StyleTables(QTextDocument& doc) {
    // childFrames gives only the direct children of the root frame, so tables nested inside other
    // frames or tables keep their own look.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.5);
        format.setBorderBrush(kRule);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // One header row is marked so that Qt repeats it at the top of every page the table
        // crosses.
        format.setHeaderRowCount(1);
        table->setFormat(format);
        // Only row 0 is shaded, matching the single header row.
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat cellFormat = cell.format();
            cellFormat.setBackground(kTableHead);
            cell.setFormat(cellFormat);
        }
    }
}

} // namespace

QString RenderManual(const QString& inputPath, const QString& outputPath, const QString& title) {
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return "Cannot read " + inputPath + ": " + input.errorString();
    const QString source = QString::fromUtf8(input.readAll());

    QTextDocument doc;
    doc.setDefaultFont(BodyFont());
    // The document's own margin is zeroed, so the page layout's margins are the only ones applied.
    doc.setDocumentMargin(0);
    if (IsMarkdown(inputPath))
        doc.setMarkdown(source, QTextDocument::MarkdownDialectGitHub);
    else
        doc.setHtml(source);
    QString firstHeading;
    StyleHeadings(doc, firstHeading);
    StyleTables(doc);

    if (!QDir().mkpath(QFileInfo(outputPath).absolutePath()))
        return "Cannot create the folder of " + outputPath;
    QPdfWriter writer(outputPath);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
    writer.setTitle(title.isEmpty() ? firstHeading : title);
    writer.setCreator("kelm-assetgen");
    doc.print(&writer);
    // print returns nothing, so success is judged by finding a non-empty file at the output path.
    if (!QFileInfo(outputPath).exists() || QFileInfo(outputPath).size() == 0)
        return "Cannot write " + outputPath;
    return {};
}
