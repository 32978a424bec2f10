#pragma once
#include "lexmend/document.h"

#include <string>
#include <vector>

// The list of texts still missing in the destination, for the maker's translators:
// "NNNN - .ext - origin text" for every row with an origin text and no destination
// text, LCD files left out. Its layout is the one Auto reads back.
std::vector<std::string> MissingTextReport(const LanguageDocument& doc);

// Writes the report to a file named as the destination language in folder. Gives
// whether a file was written; an empty report or an unsafe name writes nothing.
bool WriteMissingTextReport(const LanguageDocument& doc, const std::string& folder);
