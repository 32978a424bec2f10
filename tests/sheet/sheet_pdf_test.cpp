// The configuration sheet as a reader of its PDF finds it: the text pdftotext extracts
// holds each page's captions and the values set there, for a variant A and a variant I
// customer. With KELM_SCREENSHOT_DIR set, the first page of each is drawn there as a
// picture (pdftoppm), as the README shows them.
#include "common/files.h"
#include "common/language_table.h"
#include "sheet/sheet_document.h"
#include "sheet/ui/sheet_paper.h"
#include "tests/sheet/sheet_samples.h"
#include "tests/support/temp_dir.h"

#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const LanguageTable& English() {
    // The table is built once, on the first call, and shared by every test; an unreadable file
    // gives AssignText an empty text instead of stopping here.
    static const LanguageTable table = [] {
        LanguageTable t;
        t.AssignText(ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        return t;
    }();
    return table;
}

SheetOptions Options(bool onlyChanged, const char* model) {
    SheetOptions o;
    o.OnlyChanged = onlyChanged;
    // The stamp and program text are fixed, so the expected header lines can match exactly.
    o.Printed = "2026-03-02 10:15";
    o.Program = "Kelmprog 1.0";
    o.Model = model;
    // The four module fields are printed joined by ", ", as the variant A test checks.
    o.Module = {"SIEMENS", "TC35", "REVISION 02.03", "350123456789012"};
    return o;
}

// The text of a PDF as pdftotext gives it, one line per printed line, blanks between
// columns squeezed to one.
std::string PdfText(const std::string& pdf) {
    QProcess extract;
    // -layout keeps each printed line on one text line, and "-" sends the text to standard output.
    extract.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // If pdftotext cannot run, the failure is recorded here and the checks on its text fail after
    // it.
    EXPECT_TRUE(extract.waitForFinished(30000)) << "pdftotext (Debian poppler-utils) is needed";
    std::string text = extract.readAllStandardOutput().toStdString();
    std::string squeezed;
    // A space is kept only when the output so far does not end in one, so "Town    X" becomes
    // "Town X".
    for (const char c : text)
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ')
            squeezed += c == '\f' ? '\n' : c; // a new page starts a new line
    return squeezed;
}

void DrawFirstPage(const std::string& pdf, const char* name) {
    const char* folder = std::getenv("KELM_SCREENSHOT_DIR");
    // Without KELM_SCREENSHOT_DIR no picture is drawn and nothing is checked.
    if (!folder)
        return;
    QProcess draw;
    // -r 70 sets the resolution, -f 1 -l 1 keeps only the first page, and -singlefile leaves the
    // page number out of the name, giving folder/name.png.
    draw.start("pdftoppm",
               {"-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                QString::fromStdString(std::string(folder) + "/" + name)});
    EXPECT_TRUE(draw.waitForFinished(30000));
}

struct Expected {
    // This is the page heading, which is matched only as a whole line of the text.
    const char* Page;
    std::vector<const char*> Lines; // each a line of the page's text, or a part of one
};

void ExpectPages(const std::string& text, const std::vector<Expected>& pages) {
    std::size_t from = 0;
    for (const Expected& page : pages) {
        // The pages come in the page tree's order, each with its own lines below it.
        const auto at = text.find("\n" + std::string(page.Page) + "\n", from);
        // The ASSERT leaves ExpectPages at the first missing heading, so later pages are not
        // searched.
        ASSERT_NE(at, std::string::npos) << page.Page << " missing after " << from << " in\n" << text;
        // The next heading is searched from just after this one's leading newline, so headings
        // must appear in the listed order; a page's lines are looked for anywhere from its heading
        // on.
        from = at + 1;
        for (const char* line : page.Lines)
            EXPECT_NE(text.find(line, from), std::string::npos) << page.Page << ": \"" << line << "\" in\n"
                                                                << text;
    }
}

TEST(SheetPdf, VariantACustomerSheetHoldsEachPagesCaptionsAndValues) {
    TempDir dir;
    const std::string pdf = dir / "bianchi.pdf";
    const Configuration customer = SampleCustomerA(English());
    // Options(true, ...) asks for the only-changed sheet, which heads itself "Only settings that
    // differ from the defaults".
    const SheetDocument sheet =
        BuildSheet(customer, ModelOf(*customer.Customer), English(), Options(true, "VR7214-A"));
    // WriteSheetPdf returns an empty text on success and an error text otherwise.
    ASSERT_EQ(WriteSheetPdf(sheet, pdf, QPageSize(QPageSize::A4)), "");
    const std::string text = PdfText(pdf);
    // These header and customer lines are looked for anywhere in the text, not under a page.
    for (const char* line :
         {"Configuration sheet", "Name Bianchi Anna", "Address Via Garibaldi 12", "Town Torino",
          "SIM number +39 333 1234567", "Customer code 0042", "Notes Key safe beside the door",
          "Printed 2026-03-02 10:15", "Program Kelmprog 1.0", "Communicator VR7214-A 1.10",
          "Module SIEMENS, TC35, REVISION 02.03, 350123456789012",
          "Only settings that differ from the defaults"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    ExpectPages(text,
                {
                    {"Phone numbers",
                     {"Description Number", "No. 1 Anna mobile +39 347 1112223",
                      "No. 2 Security guard 011 7654321", "Dial prefix 0", "Digits to remove 2"}},
                    {"Voice dialer",
                     {"Polarity Voice message Phone numbers", "Input 1 H 1 \u2713 \u2713", "Input 2 L 1",
                      "No. 1 Burglary", "Voice message start", "After the first ring", "Recall yes"}},
                    {"SMS", {"No. 1 Alarm in zone 1", "Input 1 SMS1 None \u2713"}},
                    {"Outputs", {"Output 1 L", "Output 3 H", "\u2713 LIGHT", "SMS code AB12"}},
                });
    // Variant A has no digital communicator page.
    EXPECT_EQ(text.find("Digital communicator"), std::string::npos);
    DrawFirstPage(pdf, "sheet-A");
}

TEST(SheetPdf, VariantICustomerSheetHoldsEachPagesCaptionsAndValues) {
    TempDir dir;
    const std::string pdf = dir / "verdi.pdf";
    const Configuration customer = SampleCustomerI(English());
    const SheetDocument sheet =
        BuildSheet(customer, ModelOf(*customer.Customer), English(), Options(true, "VR7214-I"));
    // Letter paper is used here and A4 for variant A, so both sizes are written.
    ASSERT_EQ(WriteSheetPdf(sheet, pdf, QPageSize(QPageSize::Letter)), "");
    const std::string text = PdfText(pdf);
    ExpectPages(
        text,
        {
            {"Phone numbers", {"No. 1 Paolo +39 335 9998887 \u2713", "No. 2 Caretaker 0331 445566 \u2713"}},
            {"SMS",
             {"Input 1", "Intruder in the shop", "Shop quiet again", "Periodic SMS Periodic check",
              "Interval 7 days 0 hours 0 minutes", "Check the SIM credit yes", "Check interval 12",
              "SMS priority High"}},
            {"Outputs", {"Output 1", "GATE By SMS", "30", "SMS code CD34"}},
            {"Digital communicator",
             {"Account", "Activation of input 1 1234", "Restore of input 1 1234", "Receiving centre numbers",
              "1 0212345678", "Periodic test report", "Interval 1 days 0 hours 0 minutes"}},
        });
    EXPECT_EQ(text.find("Voice dialer"), std::string::npos);
    DrawFirstPage(pdf, "sheet-I");
}

TEST(SheetPdf, AllSettingsListEveryRowAndPagesAreNumbered) {
    TempDir dir;
    const std::string pdf = dir / "all.pdf";
    const Configuration customer = SampleCustomerI(English());
    const SheetDocument sheet =
        BuildSheet(customer, ModelOf(*customer.Customer), English(), Options(false, "VR7214-I"));
    ASSERT_EQ(WriteSheetPdf(sheet, pdf, QPageSize(QPageSize::A4)), "");
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("All settings"), std::string::npos);
    // Every one of the 95 phone-book entries, on as many pages as it takes.
    EXPECT_NE(text.find("No. 95 Phone 95"), std::string::npos) << text;
    // The footer starts with the customer's label; the test leaves the page total open.
    EXPECT_NE(text.find("Verdi Paolo Page 1 / "), std::string::npos) << text;
    EXPECT_NE(text.find("Page 2 / "), std::string::npos);
}

TEST(SheetPdf, ThePaperIsTheLocales) {
    // The paper follows the country, not the language: English gives Letter for the United States
    // but A4 for the United Kingdom.
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::English, QLocale::UnitedStates)).id(), QPageSize::Letter);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::Spanish, QLocale::Mexico)).id(), QPageSize::Letter);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::Italian, QLocale::Italy)).id(), QPageSize::A4);
    EXPECT_EQ(PaperOfLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)).id(), QPageSize::A4);
}

TEST(SheetPdf, AFileThatCannotBeWrittenSaysWhy) {
    const Configuration customer = SampleCustomerA(English());
    const SheetDocument sheet =
        BuildSheet(customer, ModelOf(*customer.Customer), English(), Options(true, "A"));
    // The folder does not exist, so the write fails and the returned text must name the path.
    const std::string error = WriteSheetPdf(sheet, "/nonexistent-folder/x.pdf", QPageSize(QPageSize::A4));
    EXPECT_NE(error.find("/nonexistent-folder/x.pdf"), std::string::npos) << error;
}

} // namespace
