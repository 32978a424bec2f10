/*
 * Builds the list of rows still missing a destination text and writes it to a new file.
 * MissingTextReport makes the lines, with a heading per file. WriteMissingTextReport counts the
 * numbered lines, adds a heading in the destination code page and writes to the first file name
 * that does not exist yet.
 */
#include "lexmend/master_report.h"

#include "common/files.h"
#include "common/text.h"
#include "lexmend/safe_name.h"
#include "lexmend/texts.h"

namespace {
// An empty text counts as blank too.
bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}
} // namespace

std::vector<std::string> MissingTextReport(const LanguageDocument& doc) {
    std::vector<std::string> lines;
    std::optional<std::size_t> heading;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        const auto file = doc.FileOfRow(i);
        if (!file || doc.Files()[*file].Kind == Family::Lcd || !doc.Editable(i))
            continue;
        if (!Blank(row.Destination) || Blank(row.Origin))
            continue;
        // A heading goes out each time the file differs from that of the previous listed row.
        if (heading != file) {
            lines.push_back("// " + doc.Files()[*file].Name);
            heading = file;
        }
        // The origin text in the destination's code page: the file is the destination's.
        lines.push_back(PadLeft(std::to_string(i + 1), 4, '0') + " - " + doc.OriginAsDestination(i));
    }
    return lines;
}

MissingTextReportResult WriteMissingTextReport(const LanguageDocument& doc, const std::string& folder) {
    MissingTextReportResult result;
    const std::string name = TrimSpaces(doc.DestinationLanguage());
    std::vector<std::string> lines = MissingTextReport(doc);
    for (const auto& line : lines)
        result.Texts += line.starts_with("//") ? 0 : 1;
    if (result.Texts == 0 || !IsSafeLanguageName(name))
        return result;
    // The file is the destination's, in its code page.
    lines.insert(lines.begin(),
                 "// " + doc.DestinationPage().FromUtf8(Lx(LexTexts::MissingReportHeading,
                                                           {name, doc.OriginLanguage(), name + ".txt"})));
    const std::string bytes = JoinLinesCrLf(lines);
    // n = 1 gives "<name>-missing.txt" and n = 2 gives "<name>-missing-2.txt". An existing name
    // moves on to the next n; any other failure ends the search with its error.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = JoinNative(
            folder, name + "-missing" + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".txt");
        const CreateResult created = CreateNewFile(path, bytes);
        if (created.Exists)
            continue;
        if (!created.ok)
            result.Error = created.error;
        else
            result.Path = path;
        return result;
    }
    // Reached only when all 999 names exist.
    result.Error = Lx(LexTexts::NoFreeReportName, {folder});
    return result;
}
