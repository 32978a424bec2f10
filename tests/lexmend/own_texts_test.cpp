// Lexmend's own words come from its language file, English beneath.
#include "common/files.h"
#include "common/language_table.h"
#include "lexmend/settings.h"
#include "lexmend/texts.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {
struct NamedText {
    const char* name;
    int number;
};
constexpr NamedText kTexts[] = {
#define LEX_TEXT(name, number) {#name, number},
#include "lexmend/texts.def"
#undef LEX_TEXT
};

// Restores the process's texts after a test changed them.
struct KeepTexts {
    ~KeepTexts() { UseTexts(LexmendTexts()); }
};
} // namespace

TEST(LexmendOwnTexts, EveryNamedTextHasEnglishWordsAndItsOwnNumber) {
    const auto bytes = ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.lnm");
    ASSERT_TRUE(bytes);
    LanguageTable english;
    english.AssignText(*bytes);
    const LexmendTexts builtIn;
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        EXPECT_FALSE(english.Text(kTexts[i].number).empty()) << kTexts[i].name;
        // The copy built into the program is the file's.
        EXPECT_EQ(builtIn.Text(kTexts[i].number), english.Text(kTexts[i].number)) << kTexts[i].name;
        for (std::size_t j = i + 1; j < std::size(kTexts); ++j)
            EXPECT_NE(kTexts[i].number, kTexts[j].number) << kTexts[i].name << " " << kTexts[j].name;
    }
}

TEST(LexmendOwnTexts, TheChosenLanguageInItsCodePageWithEnglishForWhatItLacks) {
    KeepTexts keep;
    TempDir dir;
    dir.Write("LANGUAGE/Russkij/codepage.ini", "[Language]\r\nCodePage=1251\r\n");
    // "Файл" in Windows-1251; text 3 missing.
    dir.Write("LANGUAGE/Russkij/Russkij.lnm", "00002=&\xD4\xE0\xE9\xEB\r\n00070=%1?\r\n");
    dir.Write("LANGUAGE/English/English.lnm", "00003=Open the &Origin\r\n");
    LexmendTexts texts;
    EXPECT_TRUE(texts.Load(dir / "LANGUAGE", "Russkij").empty());
    EXPECT_EQ(texts.Text(LexTexts::MenuFile), "&\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB"); // UTF-8
    EXPECT_EQ(texts.Text(LexTexts::MenuOpenOrigin), "Open the &Origin");            // English file
    EXPECT_EQ(texts.Text(LexTexts::MenuExit), "E&xit");                             // built in
    UseTexts(texts);
    EXPECT_EQ(Lx(LexTexts::Overwrite, {"Deutsch"}), "Deutsch?");
    // An argument holding "%2" is not filled in again.
    EXPECT_EQ(FillText("%1 and %2", {"%2", "b"}), "%2 and b");
}

TEST(LexmendOwnTexts, TheWindowLanguageIsTheFirstCandidateWithTexts) {
    TempDir dir;
    dir.Write("LANGUAGE/Italiano/Italiano.lnm", "00002=&File\r\n");
    dir.Write("LANGUAGE/Deutsch/Deutsch.ln3", "00001=Datei\r\n"); // Kelmprog's only
    EXPECT_EQ(ChooseWindowLanguage(dir / "LANGUAGE", {"", "Deutsch", "italiano"}), "Italiano");
    EXPECT_EQ(ChooseWindowLanguage(dir / "LANGUAGE", {"Deutsch", "Espanol"}), "English");
}
