#pragma once
#include <optional>
#include <string>
#include <string_view>

// What a language file's extension says about its lines. The maker's programs tell
// their files apart by extension only, so this table is the whole of the rule.
enum class Family {
    LanguageTexts, // "number=text" lines, paired by number
    Lcd,           // a three-character layout tag, the text, special characters held aside
    Panel,         // the text, special characters above "z" held aside
    Plain,         // one text per line, taken whole
};

// The extension of a file name, dot included (".ln3"), or empty.
std::string FileExtension(std::string_view fileName);

Family FamilyOf(std::string_view extension);

// The held-aside parts are kept per extension: six tables, one for each of these.
inline constexpr int kTrailingTableCount = 6;
std::optional<int> TrailingTableOf(std::string_view extension);
