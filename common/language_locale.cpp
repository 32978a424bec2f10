/*
 * Finds the locale code for a language folder, first from a Locale entry in the folder's
 * codepage.ini, then from a fixed table of language names written in plain letters or in English.
 * A declared locale wins even when the folder's name is also in the table, and a name found in
 * neither gives the empty string.
 */
#include "common/language_locale.h"

#include "common/files.h"
#include "common/ini.h"
#include "common/language_code_page.h"
#include "common/text.h"

namespace {

struct NamedLocale {
    const char* name;
    const char* locale;
};

// Language folders are named in their own language, written in plain letters as the
// maker's programs name them (Francais, Russkij), or in English.
constexpr NamedLocale kNamedLocales[] = {
    {"english", "en"},     {"italiano", "it"},   {"italian", "it"},    {"deutsch", "de"},
    {"german", "de"},      {"francais", "fr"},   {"french", "fr"},     {"espanol", "es"},
    {"spanish", "es"},     {"polski", "pl"},     {"polish", "pl"},     {"russkij", "ru"},
    {"russkiy", "ru"},     {"russian", "ru"},    {"ellinika", "el"},   {"greek", "el"},
    {"portugues", "pt"},   {"portuguese", "pt"}, {"nederlands", "nl"}, {"dutch", "nl"},
    {"cesky", "cs"},       {"czech", "cs"},      {"magyar", "hu"},     {"hungarian", "hu"},
    {"romana", "ro"},      {"romanian", "ro"},   {"turkce", "tr"},     {"turkish", "tr"},
    {"slovensky", "sk"},   {"slovak", "sk"},     {"hrvatski", "hr"},   {"croatian", "hr"},
    {"svenska", "sv"},     {"swedish", "sv"},    {"dansk", "da"},      {"danish", "da"},
    {"suomi", "fi"},       {"finnish", "fi"},    {"norsk", "nb"},      {"norwegian", "nb"},
    {"slovenscina", "sl"}, {"slovenian", "sl"},  {"bulgarski", "bg"},  {"bulgarian", "bg"},
    {"ukrainska", "uk"},   {"ukrainian", "uk"},
};

// Folds only ASCII A to Z, so a table name matches however the folder capitalises it; bytes above
// 0x7F are left as they are and match no entry.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

} // namespace

std::string LanguageLocale(const std::string& languageFolder, std::string_view languageName) {
    const std::string path = JoinNative(languageFolder, EntryNameNoCase(languageFolder, kCodePageFile));
    if (FileExists(path)) {
        const std::string declared = TrimSpaces(IniFile::Load(path).ReadString("Language", "Locale", ""));
        // An entry that is missing or holds only spaces trims to empty and falls through to the
        // table rather than returning an empty locale.
        if (!declared.empty())
            return declared;
    }
    // Spaces at the ends are dropped and letters lowered, so " Italiano " becomes "italiano" and
    // gives "it"; the match is exact, so "Ital" finds nothing.
    const std::string name = Lower(TrimSpaces(std::string(languageName)));
    for (const NamedLocale& entry : kNamedLocales)
        if (name == entry.name)
            return entry.locale;
    return {};
}
