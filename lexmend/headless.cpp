#include "lexmend/headless.h"

#include "common/branding.h"
#include "common/cp1252.h"
#include "common/text.h"
#include "lexmend/display_checks.h"
#include "lexmend/safe_name.h"
#include "lexmend/session.h"

#include <ostream>

namespace {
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

bool KnownLanguage(const LanguageFolders& folders, const std::string& name) {
    for (const auto& language : folders.Languages())
        if (EqualsNoCase(language, name))
            return true;
    return false;
}

void PrintReport(const LanguageDocument& doc, std::ostream& out) {
    const DocumentReport report = ReportDocument(doc);
    out << "Rows: " << report.Rows << '\n';
    out << "Empty destination texts: " << report.EmptyDestination << '\n';
    out << "LCD texts longer than their width: " << report.LcdTooLong.size() << '\n';
    for (std::size_t i : report.LcdTooLong)
        out << "  row " << i + 1 << " (" << Cp1252ToUtf8(doc.Row(i).Key)
            << "): " << Cp1252ToUtf8(doc.Row(i).Destination) << '\n';
}
} // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    const LanguageFolders folders(options.Root);
    for (const std::string* name : {&options.Origin, &options.Destination})
        if (!name->empty() && !KnownLanguage(folders, *name)) {
            err << "No language folder " << *name << " in " << folders.LanguageDir() << '\n';
            return 2;
        }
    if (!options.SaveAs.empty() && !IsSafeLanguageName(options.SaveAs)) {
        err << kInvalidNameText << ": " << options.SaveAs << '\n';
        return 2;
    }
    LanguageDocument doc;
    bool ok = Print(err, OpenOriginLanguage(doc, folders, options.Origin, ChosenProducts(options)));
    if (!options.Destination.empty())
        ok = Print(err, OpenDestinationLanguage(doc, folders, options.Destination)) && ok;
    if (options.Report)
        PrintReport(doc, out);
    if (!options.SaveAs.empty())
        ok = Print(err, SaveLanguage(doc, folders, TrimSpaces(options.SaveAs))) && ok;
    return ok ? 0 : 1;
}
