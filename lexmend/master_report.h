#pragma once
#include "lexmend/document.h"

#include <optional>
#include <string>
#include <vector>

// The list of texts still missing in the destination, for the maker's translators, in
// the layout Auto reads back: "NNNN - origin text" for every row Auto could fill (an
// origin text, no destination text, not read-only) outside the LCD files, under a line
// "// <file>" per origin file. Lines that do not begin with a number (the headings)
// are passed over by Auto. The translator writes each translation in place of the
// origin text and gives the file to Auto as <destination>.txt.
std::vector<std::string> MissingTextReport(const LanguageDocument& doc);

struct MissingTextReportResult {
    std::size_t Texts = 0; // missing texts listed
    std::string Path;      // where the report went; empty when nothing was written
    std::string Error;     // why it could not be written
};

// Writes the report into folder as "<destination>-missing.txt", or "-missing-2.txt"
// and on when that exists: it never replaces a file. An empty report, or a destination
// without a safe name, writes nothing.
MissingTextReportResult WriteMissingTextReport(const LanguageDocument& doc, const std::string& folder);
