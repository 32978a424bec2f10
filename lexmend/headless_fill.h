#pragma once
#include "lexmend/document.h"

#include <string>

// Auto and the report of missing texts without a window, so a translator's script can
// fill a language from a numbered text file the way the window's Auto does.

struct HeadlessFillResult {
    bool ok = true;
    std::string Summary; // what was filled and passed over
    std::string Notice;  // the file was converted from UTF-8
    std::string Error;   // the file could not be read or converted
};

// Fills empty destination texts from a file in the layout Auto reads ("NNNN - text"
// lines, the row number in front), read in the destination's code page (a UTF-8 file
// is converted).
HeadlessFillResult AutoFillFromFile(LanguageDocument& doc, const std::string& path);

// Writes "<destination>-missing.txt" into folder (never over a file) and says where, or
// that nothing is missing.
HeadlessFillResult WriteMissingTexts(const LanguageDocument& doc, const std::string& folder);
