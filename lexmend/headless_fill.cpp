/*
 * Wraps the document's Auto fill and its missing-text report into a HeadlessFillResult holding ok,
 * a summary for the script's output, and a notice or an error. AutoFillFromFile reads the file,
 * decodes it in the destination's code page, splits it into lines and fills; WriteMissingTexts
 * turns the report's count and path into a summary or an error.
 */
#include "lexmend/headless_fill.h"

#include "common/files.h"
#include "common/language_code_page.h"
#include "lexmend/master_report.h"
#include "lexmend/search.h"

HeadlessFillResult AutoFillFromFile(LanguageDocument& doc, const std::string& path) {
    HeadlessFillResult result;
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    // A read failure is reported with the path in front of the reason.
    if (!bytes) {
        result.ok = false;
        result.Error = path + ": " + error;
        return result;
    }
    const LanguageFileText text = DecodeLanguageFile(*bytes, doc.DestinationPage(), path);
    if (!text.ok) {
        result.ok = false;
        result.Error = text.Error;
        return result;
    }
    // The conversion notice is kept only once decoding has succeeded.
    result.Notice = text.Notice;
    const AutoResult filled = AutoFill(doc, SplitLines(text.Text));
    // Three counts are summed: 2 already translated, 1 not fillable and 0 past the end give 3
    // passed over, and the detail clause is added only when the sum is above 0.
    const std::size_t skipped = filled.AlreadyTranslated + filled.NotFillable + filled.NoSuchRow;
    result.Summary = "Auto filled " + std::to_string(filled.Filled.size()) + " row(s) from " + path + ".";
    if (skipped > 0)
        result.Summary += " " + std::to_string(skipped) +
                          " line(s) were passed over: " + std::to_string(filled.AlreadyTranslated) +
                          " already translated, " + std::to_string(filled.NotFillable) +
                          " read-only, without an origin text or without a text, " +
                          std::to_string(filled.NoSuchRow) + " past the last row.";
    return result;
}

HeadlessFillResult WriteMissingTexts(const LanguageDocument& doc, const std::string& folder) {
    HeadlessFillResult result;
    const MissingTextReportResult report = WriteMissingTextReport(doc, folder);
    // The error is checked first; a count of zero is success even without a path; only texts with
    // no path mean no destination was named.
    if (!report.Error.empty()) {
        result.ok = false;
        result.Error = report.Error;
    } else if (report.Texts == 0) {
        result.Summary = "No text is missing.";
    } else if (report.Path.empty()) {
        result.ok = false;
        result.Error = "The missing texts are listed for a destination: name one.";
    } else {
        result.Summary = std::to_string(report.Texts) + " missing text(s) listed in " + report.Path + ".";
    }
    return result;
}
