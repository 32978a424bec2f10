// File > Print... and Export PDF... in the wired main window: the working configuration's
// sheet, as it is at that moment (what the open page holds included).
#include "app/ui/page_host.h"
#include "app/ui/sheet_commands.h"
#include "base/texts.h"
#include "sheet/ui/sheet_paper.h"
#include "tests/app/wired_window.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

std::string PdfText(const std::string& pdf) {
    QProcess extract;
    extract.start("pdftotext", {QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(extract.waitForFinished(30000));
    return extract.readAllStandardOutput().toStdString();
}

struct SheetWindow : WiredWindow {
    SheetWindow() {
        Start();
        ws.Image.NumeriTelefonici[0].Numero = "+39 0111";
        window->RunCommand(TfrmMain::Command::Save);
        Sheets().askScope = [this] { return scope; };
        Sheets().askFile = [this](const QString& proposed) {
            proposedFile = proposed.toStdString();
            return QString::fromStdString(file);
        };
    }
    SheetCommands& Sheets() const { return wiring->Sheets(); }
    std::optional<bool> scope = true;
    std::string file = dir / "sheet.pdf";
    std::string proposedFile;
};

TEST(SheetCommands, ExportPdfWritesTheWorkingSheetAndSaysWhere) {
    SheetWindow f;
    f.Action("mEsportaPdf").trigger();
    EXPECT_TRUE(f.proposedFile.ends_with("/Rossi.pdf")) << f.proposedFile;
    const std::string text = PdfText(f.file);
    EXPECT_NE(text.find("Only settings that differ from the defaults"), std::string::npos) << text;
    EXPECT_NE(text.find("+39 0111"), std::string::npos) << text;
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_EQ(f.ui.messages.back().text, f.ws.Text(Texts::SheetWritten) + " " + f.file);

    // Cancelled at either question: nothing is written.
    std::remove(f.file.c_str());
    f.scope.reset();
    f.Action("mEsportaPdf").trigger();
    f.scope = false;
    f.file.clear();
    f.Action("mEsportaPdf").trigger();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(f.dir / "sheet.pdf")));
}

TEST(SheetCommands, PrintPreviewDrawsAllSettingsWithWhatTheOpenPageHolds) {
    SheetWindow f;
    f.scope = false;
    // A number typed on the open page, not yet written into the image.
    QWidget* page = f.window->Pages().ShowPage(PageId::PhoneNumbers);
    ASSERT_NE(page, nullptr);
    auto* prefix = page->findChild<QLineEdit*>("edPrefisso");
    ASSERT_NE(prefix, nullptr);
    prefix->setText("0039");
    bool previewed = false;
    f.Sheets().preview = [&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
        previewed = true;
        EXPECT_EQ(printer.pageLayout().pageSize().id(), PaperOfLocale(QLocale::system()).id());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(f.file));
        paint(&printer);
    };
    f.Action("mStampa").trigger();
    ASSERT_TRUE(previewed);
    const std::string text = PdfText(f.file);
    EXPECT_NE(text.find("All settings"), std::string::npos) << text;
    EXPECT_NE(text.find("0039"), std::string::npos) << text;
}

} // namespace
