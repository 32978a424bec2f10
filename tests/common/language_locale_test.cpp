/*
 * Tests LanguageLocale. A language folder gets its locale either from a Locale key in its
 * CODEPAGE.INI or, failing that, from its name. Names are trimmed and matched without regard to
 * case, and an unknown name gives an empty locale.
 */
#include "common/language_locale.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(LanguageLocale, TheFolderSaysItOrItsNameDoes) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* locale;
    };
    const Case named[] = {{"Italiano", "it"}, {"italian", "it"}, {"Deutsch", "de"},   {"Francais", "fr"},
                          {"Espanol", "es"},  {"Polski", "pl"},  {"Russkij", "ru"},   {"Ellinika", "el"},
                          {"English", "en"},  {"Klingon", ""},   {" Italiano ", "it"}};
    for (const Case& c : named) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LanguageLocale(dir / c.name, c.name), c.locale);
    }
    // A folder of any name can say its locale beside its code page.
    dir.Write("Furlan/CODEPAGE.INI", "[Language]\r\nCodePage=1252\r\nLocale=fur\r\n");
    EXPECT_EQ(LanguageLocale(dir / "Furlan", "Furlan"), "fur");
    // This codepage.ini has no Locale key, so the folder name still decides.
    dir.Write("Italiano/codepage.ini", "[Language]\r\nCodePage=1252\r\n");
    EXPECT_EQ(LanguageLocale(dir / "Italiano", "Italiano"), "it");
}
