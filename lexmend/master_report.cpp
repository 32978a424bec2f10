#include "lexmend/master_report.h"

#include "common/files.h"
#include "common/text.h"
#include "lexmend/safe_name.h"

std::vector<std::string> MissingTextReport(const LanguageDocument& doc) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        const auto file = doc.FileOfRow(i);
        if (!file || doc.Files()[*file].Kind == Family::Lcd)
            continue;
        if (!TrimSpaces(row.Destination).empty() || TrimSpaces(row.Origin).empty())
            continue;
        lines.push_back(PadLeft(std::to_string(i + 1), 4, '0') + " - " + doc.Files()[*file].Extension +
                        " - " + row.Origin);
    }
    return lines;
}

bool WriteMissingTextReport(const LanguageDocument& doc, const std::string& folder) {
    const std::string& name = doc.DestinationLanguage();
    const auto lines = MissingTextReport(doc);
    if (lines.empty() || !IsSafeLanguageName(name))
        return false;
    return WriteFileBytes(JoinNative(folder, TrimSpaces(name)), JoinLinesCrLf(lines)).ok;
}
