/*
 * Runs the tool from a command line. It checks the origin, destination and save-as names against
 * the language folders, then opens the origin and the destination into one LanguageDocument. It
 * then runs the optional Auto fill, missing-text listing and report, and saves last. Results go to
 * out; messages and notices go to err. Read, fill and save failures are gathered in ok and give
 * status 1 at the end, while an unknown language, a refused name or a save that would replace
 * origin texts stops at once with 2.
 */
#include "lexmend/headless.h"

#include "common/branding.h"
#include "common/text.h"
#include "lexmend/headless_fill.h"
#include "lexmend/safe_name.h"
#include "lexmend/session.h"
#include "lexmend/texts.h"

#include <ostream>

namespace {
// A row's text in the report: enough to find it, not a whole file's worth.
constexpr std::size_t kShownCharacters = 60;

// Named products are used as given; otherwise the branding file is read from FilesRoot (Root when
// empty), and a product list is built from its device type names, each program file looked up in
// ProgramsDir (Root when empty), and all of it selected.
ProductSelection ChosenProducts(const HeadlessOptions& options) {
    if (options.Products)
        return ProductSelection(options.Products->begin(), options.Products->end());
    const Branding branding =
        LoadBranding(JoinNative(options.FilesRoot.empty() ? options.Root : options.FilesRoot, kBrandingFile));
    return SelectAll(BuildProductList(branding.DeviceTypeNames, [&](std::string_view file) {
        return ProgramInstalled(options.ProgramsDir.empty() ? options.Root : options.ProgramsDir, file);
    }));
}

// Writes each non-empty message to err; the answer is true only when the list is empty, so a list
// holding only empty strings still counts as a failure.
bool Print(std::ostream& err, const std::vector<std::string>& messages) {
    for (const auto& m : messages)
        if (!m.empty())
            err << m << '\n';
    return messages.empty();
}

void PrintNotices(std::ostream& err, const std::vector<std::string>& notices) {
    for (const auto& n : notices)
        err << Lx(LexTexts::NoteLine, {n}) << '\n';
}

// The conversion notice goes to err even on success; the summary goes to out only when ok, the
// error to err otherwise, and ok is returned so callers can fold it into the status.
bool PrintFill(std::ostream& out, std::ostream& err, const HeadlessFillResult& result) {
    if (!result.Notice.empty())
        err << "Note: " << result.Notice << '\n';
    if (!result.ok)
        err << result.Error << '\n';
    else
        out << result.Summary << '\n';
    return result.ok;
}

// Whole names only, without regard to case: "english" matches a folder "ENGLISH", "eng" does not.
bool KnownLanguage(const LanguageFolders& folders, const std::string& name) {
    for (const auto& language : folders.Languages())
        if (EqualsNoCase(language, name))
            return true;
    return false;
}

// A text of up to 60 bytes is shown whole; a longer one is cut to its first 60 bytes before
// conversion and shown with its full length, so a 200-byte text shows 60 bytes and the number 200.
std::string Shown(const CodePage& page, const std::string& text) {
    if (text.size() <= kShownCharacters)
        return page.ToUtf8(text);
    return Lx(LexTexts::ShownCut, {page.ToUtf8(text.substr(0, kShownCharacters)), Num(text.size())});
}

// Row indexes are zero-based, so index 4 prints as row 5; the key is converted with the origin's
// page, the text with the destination's.
void PrintRows(const LanguageDocument& doc, std::ostream& out, int title,
               const std::vector<std::size_t>& rows) {
    out << Lx(title, {Num(rows.size())}) << '\n';
    for (std::size_t i : rows) {
        const DocumentRow& row = doc.Row(i);
        const std::string text = Shown(doc.DestinationPage(), row.Destination);
        out << "  "
            << (row.Key.empty()
                    ? Lx(LexTexts::ReportRow, {Num(i + 1), text})
                    : Lx(LexTexts::ReportKeyedRow, {Num(i + 1), doc.OriginPage().ToUtf8(row.Key), text}))
            << '\n';
    }
}

void PrintReport(const LanguageDocument& doc, std::ostream& out) {
    const DocumentReport report = ReportDocument(doc);
    out << Lx(LexTexts::ReportRows, {Num(report.Rows)}) << '\n';
    out << Lx(LexTexts::ReportEmpty, {Num(report.EmptyDestination)}) << '\n';
    PrintRows(doc, out, LexTexts::ReportCut, report.Cut);
    PrintRows(doc, out, LexTexts::ReportTooLong, report.TooLong);
    PrintRows(doc, out, LexTexts::ReportChecks, report.Checks);
}

// Why the save-as name is refused, or empty.
std::string SaveAsProblem(const LanguageFolders& folders, const std::string& name) {
    // A name the safe-name test refuses is itself given as the reason; otherwise the folders'
    // check decides, and its empty answer passes through as acceptance.
    if (!IsSafeLanguageName(name))
        return Lx(LexTexts::InvalidNameBecause, {Lx(LexTexts::InvalidName), name});
    const std::string problem = NewLanguageNameProblem(folders, name);
    return problem.empty() ? problem : Lx(LexTexts::InvalidNameBecause, {Lx(LexTexts::InvalidName), problem});
}
} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    const LanguageFolders folders(options.Root, options.ShippedRoot);
    // An empty name skips the check and is left to the opens below.
    for (const std::string* name : {&options.Origin, &options.Destination})
        if (!name->empty() && !KnownLanguage(folders, *name)) {
            err << Lx(LexTexts::NoLanguageFolder, {*name, folders.LanguageDir()}) << '\n';
            return 2;
        }
    // The save-as name is checked before anything is read, so a refused name costs no loading.
    if (!options.SaveAs.empty()) {
        if (const std::string problem = SaveAsProblem(folders, options.SaveAs); !problem.empty()) {
            err << problem << '\n';
            return 2;
        }
    }
    LanguageDocument doc;
    std::vector<std::string> notices;
    const ProductSelection products = ChosenProducts(options);
    // Print answers false on any message, so ok starts false when the origin open reported
    // anything.
    bool ok = Print(err, OpenOriginLanguage(doc, folders, options.Origin, products, &notices));
    // Without origin files nothing else can run; when products came from the installed programs
    // and none were found, that is given as the reason.
    if (doc.Files().empty()) {
        if (!options.Products && products.empty())
            err << Lx(LexTexts::NoProgramsInstalled) << '\n';
        PrintNotices(err, notices);
        return 1;
    }
    if (!options.Destination.empty())
        ok = Print(err, OpenDestinationLanguage(doc, folders, options.Destination, &notices)) && ok;
    PrintNotices(err, notices);
    // Cleared so that the notices already printed are not printed again with the save's.
    notices.clear();
    if (!options.AutoFile.empty())
        ok = PrintFill(out, err, AutoFillFromFile(doc, options.AutoFile)) && ok;
    if (!options.MissingReportDir.empty())
        ok = PrintFill(out, err, WriteMissingTexts(doc, options.MissingReportDir)) && ok;
    if (options.Report)
        PrintReport(doc, out);
    if (!options.SaveAs.empty()) {
        const std::string name = TrimSpaces(options.SaveAs);
        // A save that would replace any origin text writes nothing and returns 2, even after fills
        // and the report have run.
        if (const OriginLoss loss = OriginTextsLost(doc, name); loss.Replaced > 0) {
            err << DescribeOriginLoss(doc, loss) << ' ' << Lx(LexTexts::NothingSaved) << '\n';
            return 2;
        }
        ok = Print(err, SaveLanguage(doc, folders, name, &notices)) && ok;
        PrintNotices(err, notices);
    }
    return ok ? 0 : 1;
}
