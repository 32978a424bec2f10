#include "lexmend/headless.h"

#include "common/branding.h"
#include "common/text.h"
#include "lexmend/headless_fill.h"
#include "lexmend/safe_name.h"
#include "lexmend/session.h"

#include <ostream>

namespace {
// A row's text in the report: enough to find it, not a whole file's worth.
constexpr std::size_t kShownCharacters = 60;

ProductSelection ChosenProducts(const HeadlessOptions& options) {
    if (options.Products)
        return ProductSelection(options.Products->begin(), options.Products->end());
    const Branding branding = LoadBranding(JoinNative(options.Root, kBrandingFile));
    return SelectAll(BuildProductList(branding.DeviceTypeNames, [&](std::string_view file) {
        return ProgramInstalled(options.ProgramsDir.empty() ? options.Root : options.ProgramsDir, file);
    }));
}

bool Print(std::ostream& err, const std::vector<std::string>& messages) {
    for (const auto& m : messages)
        if (!m.empty())
            err << m << '\n';
    return messages.empty();
}

void PrintNotices(std::ostream& err, const std::vector<std::string>& notices) {
    for (const auto& n : notices)
        err << "Note: " << n << '\n';
}

bool PrintFill(std::ostream& out, std::ostream& err, const HeadlessFillResult& result) {
    if (!result.Notice.empty())
        err << "Note: " << result.Notice << '\n';
    if (!result.ok)
        err << result.Error << '\n';
    else
        out << result.Summary << '\n';
    return result.ok;
}

bool KnownLanguage(const LanguageFolders& folders, const std::string& name) {
    for (const auto& language : folders.Languages())
        if (EqualsNoCase(language, name))
            return true;
    return false;
}

std::string Shown(const CodePage& page, const std::string& text) {
    if (text.size() <= kShownCharacters)
        return page.ToUtf8(text);
    return page.ToUtf8(text.substr(0, kShownCharacters)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

void PrintRows(const LanguageDocument& doc, std::ostream& out, const char* title,
               const std::vector<std::size_t>& rows) {
    out << title << ": " << rows.size() << '\n';
    for (std::size_t i : rows) {
        const DocumentRow& row = doc.Row(i);
        out << "  row " << i + 1;
        if (!row.Key.empty())
            out << " (" << doc.OriginPage().ToUtf8(row.Key) << ")";
        out << ": " << Shown(doc.DestinationPage(), row.Destination) << '\n';
    }
}

void PrintReport(const LanguageDocument& doc, std::ostream& out) {
    const DocumentReport report = ReportDocument(doc);
    out << "Rows: " << report.Rows << '\n';
    out << "Empty destination texts: " << report.EmptyDestination << '\n';
    PrintRows(doc, out, "Texts the save cuts", report.Cut);
    PrintRows(doc, out, "Texts longer than their display, kept whole by the save", report.TooLong);
    PrintRows(doc, out, "Texts whose accelerator, placeholders or special characters differ", report.Checks);
}

// Why the save-as name is refused, or empty.
std::string SaveAsProblem(const LanguageFolders& folders, const std::string& name) {
    if (!IsSafeLanguageName(name))
        return std::string(kInvalidNameText) + ": " + name;
    const std::string problem = NewLanguageNameProblem(folders, name);
    return problem.empty() ? problem : std::string(kInvalidNameText) + ": " + problem;
}
} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    const LanguageFolders folders(options.Root);
    for (const std::string* name : {&options.Origin, &options.Destination})
        if (!name->empty() && !KnownLanguage(folders, *name)) {
            err << "No language folder " << *name << " in " << folders.LanguageDir() << '\n';
            return 2;
        }
    if (!options.SaveAs.empty()) {
        if (const std::string problem = SaveAsProblem(folders, options.SaveAs); !problem.empty()) {
            err << problem << '\n';
            return 2;
        }
    }
    LanguageDocument doc;
    std::vector<std::string> notices;
    const ProductSelection products = ChosenProducts(options);
    bool ok = Print(err, OpenOriginLanguage(doc, folders, options.Origin, products, &notices));
    if (doc.Files().empty()) {
        if (!options.Products && products.empty())
            err << "None of the maker's programs is installed beside Lexmend: choose the programs whose "
                   "files "
                   "to take with --products.\n";
        PrintNotices(err, notices);
        return 1;
    }
    if (!options.Destination.empty())
        ok = Print(err, OpenDestinationLanguage(doc, folders, options.Destination, &notices)) && ok;
    PrintNotices(err, notices);
    notices.clear();
    if (!options.AutoFile.empty())
        ok = PrintFill(out, err, AutoFillFromFile(doc, options.AutoFile)) && ok;
    if (!options.MissingReportDir.empty())
        ok = PrintFill(out, err, WriteMissingTexts(doc, options.MissingReportDir)) && ok;
    if (options.Report)
        PrintReport(doc, out);
    if (!options.SaveAs.empty()) {
        const std::string name = TrimSpaces(options.SaveAs);
        if (const OriginLoss loss = OriginTextsLost(doc, name); loss.Replaced > 0) {
            err << DescribeOriginLoss(doc, loss) << " Nothing was saved.\n";
            return 2;
        }
        ok = Print(err, SaveLanguage(doc, folders, name, &notices)) && ok;
        PrintNotices(err, notices);
    }
    return ok ? 0 : 1;
}
