#include "common/code_page.h"
#include "common/cp1252.h"
#include "common/language_code_page.h"
#include "common/utf8.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CodePage, TheWindowsPagesComeFromTheSystemConverter) {
    struct Case {
        int page;
        std::string bytes, utf8;
    };
    const Case cases[] = {
        {1250, "\x9A\xE8", "\xC5\xA1\xC4\x8D"},     // s caron, c caron
        {1251, "\xC6\xE0", "\xD0\x96\xD0\xB0"},     // Zhe, a
        {1252, "\x80\xE8", "\xE2\x82\xAC\xC3\xA8"}, // euro, e grave
        {1253, "\xC1\xE1", "\xCE\x91\xCE\xB1"},     // Alpha, alpha
        {1254, "\xD0\xFE", "\xC4\x9E\xC5\x9F"},     // G breve, s cedilla
        {1257, "\xE0\xF8", "\xC4\x85\xC5\xB3"},     // a ogonek, u ogonek
        {874, "\xA1", "\xE0\xB8\x81"},              // Thai ko kai
        {1258, "\xD2", "\xCC\x89"},                 // a combining mark stays one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const CodePage* page = CodePage::Find(c.page);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Name(), "Windows-" + std::to_string(c.page));
        EXPECT_EQ(page->ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(page->FromUtf8Exact(c.utf8), c.bytes);
    }
    EXPECT_FALSE(CodePage::Find(932)); // a multi-byte page: positions would no longer be characters
    EXPECT_FALSE(CodePage::Find(65001));
    EXPECT_EQ(SupportedCodePages(),
              (std::vector<int>{874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}));
}

TEST(CodePage, EveryByteOfEveryPageSurvivesTheTripToUtf8AndBack) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    for (int number : SupportedCodePages()) {
        const CodePage& page = *CodePage::Find(number);
        const std::string utf8 = page.ToUtf8(all);
        EXPECT_EQ(page.FromUtf8(utf8), all) << number;
        EXPECT_TRUE(page.Fits(utf8)) << number;
    }
    // A byte Windows-1253 leaves undefined still stands for a character of its own.
    EXPECT_EQ(CodePage::Find(1253)->ToUtf8("\xAA"), "\xC2\xAA");
}

TEST(CodePage, WhatAPageCannotHoldIsNamedOrRefusedNeverGuessed) {
    const CodePage& latin = CodePage::Windows1252();
    const CodePage& cyrillic = *CodePage::Find(1251);
    const std::string word = "\xD0\xB6\xD0\xB8\xD0\xB2"; // "zhiv"
    EXPECT_FALSE(latin.Fits(word));
    EXPECT_FALSE(latin.FromUtf8Exact("a" + word));
    EXPECT_EQ(latin.FromUtf8("a" + word), "a???");
    EXPECT_EQ(latin.Unfit("a" + word + "\xD0\xB6"), word); // each character once
    EXPECT_EQ(latin.Unfit("x\xC3"), "\xEF\xBF\xBD");       // a cut sequence
    // Between pages: what both hold moves, the rest is refused.
    EXPECT_EQ(CodePage::Find(1250)->FromPageExact(latin, "caf\xE9"), "caf\xE9");
    EXPECT_FALSE(latin.FromPageExact(cyrillic, "\xE6"));
    EXPECT_EQ(latin.FromPage(cyrillic, "a\xE6"), "a?");
}

// The Windows-1252 crossing points keep working for their callers (widgets, JSON, SQLite).
TEST(CodePage, TheWindows1252FunctionsAreThePagesOwn) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Cp1252ToUtf8(all), CodePage::Windows1252().ToUtf8(all));
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x9C"
                           "x\xF0\x9F\x98\x80"),
              "\x93x?");
    EXPECT_EQ(Utf8ToCp1252("\xC0\x80"), "??"); // an overlong sequence is malformed
}

TEST(Utf8, WhatLooksLikeAUtf8File) {
    EXPECT_TRUE(LooksLikeUtf8("00001=Caff\xC3\xA8\r\n"));
    EXPECT_FALSE(LooksLikeUtf8("00001=Caff\xE8\r\n")); // Windows-1252
    EXPECT_FALSE(LooksLikeUtf8("00001=File\r\n"));     // nothing to tell it by
    EXPECT_FALSE(LooksLikeUtf8("\xC3\xA8\xE8"));       // one byte that cannot be UTF-8
    EXPECT_FALSE(LooksLikeUtf8("\xED\xA0\x80"));       // a surrogate
}

TEST(LanguageCodePage, AFolderDeclaresItsPageInCodepageIni) {
    TempDir dir;
    EXPECT_EQ(ReadLanguageCodePage(dir.path()).Page->Number(), 1252);
    EXPECT_EQ(ReadLanguageCodePage(dir / "missing").Page->Number(), 1252);
    struct Case {
        std::string value;
        int page;
        bool error;
    };
    const Case cases[] = {
        {"1251", 1251, false},   {"windows-1250", 1250, false},
        {"CP1257", 1257, false}, {" Windows-1253 ", 1253, false},
        {"932", 1252, true},     {"Russian", 1252, true},
        {"", 1252, true},        {"-1251", 1252, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        dir.Write("CODEPAGE.INI", "[Language]\r\nCodePage=" + c.value + "\r\n"); // any case of the name
        const LanguageCodePage read = ReadLanguageCodePage(dir.path());
        EXPECT_EQ(read.Page->Number(), c.page);
        EXPECT_EQ(!read.Error.empty(), c.error);
    }
    std::filesystem::remove(dir / "CODEPAGE.INI");
    ASSERT_TRUE(WriteLanguageCodePage(dir.path(), *CodePage::Find(1251)).ok);
    EXPECT_EQ(ReadLanguageCodePage(dir.path()).Page->Number(), 1251);
    // The default page needs no file: a folder of it looks as it always did.
    ASSERT_TRUE(WriteLanguageCodePage(dir.path(), CodePage::Windows1252()).ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "codepage.ini"));
}

TEST(LanguageCodePage, Utf8FilesAreConvertedWithANoticeOrRefused) {
    const CodePage& latin = CodePage::Windows1252();
    struct Case {
        std::string bytes;
        const CodePage* page;
        bool ok;
        std::string text;
        bool notice;
    };
    const Case cases[] = {
        {"00001=Caff\xE8\r\n", &latin, true, "00001=Caff\xE8\r\n", false},
        {"\xEF\xBB\xBF"
         "00001=File\r\n",
         &latin, true, "00001=File\r\n", true},
        {"00001=Caff\xC3\xA8\r\n", &latin, true, "00001=Caff\xE8\r\n", true},
        {"00001=\xD0\x96\r\n", &latin, false, "", false},
        {"00001=\xD0\x96\r\n", CodePage::Find(1251), true, "00001=\xC6\r\n", true},
        {"\xEF\xBB\xBF"
         "00001=Caff\xE8\r\n",
         &latin, false, "", false}, // marked UTF-8, but is not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const LanguageFileText read = DecodeLanguageFile(c.bytes, *c.page, "Fr.ln3");
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.Text, c.text);
        EXPECT_EQ(!read.Notice.empty(), c.notice);
        if (!c.ok) {
            EXPECT_NE(read.Error.find("Fr.ln3"), std::string::npos);
        }
    }
    const LanguageFileText refused = DecodeLanguageFile("00001=\xD0\x96\r\n", latin, "Fr.ln3");
    EXPECT_NE(refused.Error.find("\xD0\x96"), std::string::npos) << refused.Error;
    EXPECT_NE(refused.Error.find("Windows-1252"), std::string::npos);
}

// What Kelmprog does with its language: one call gives the text and the page to show it in.
TEST(LanguageCodePage, ALanguageFileIsReadWithItsFoldersPage) {
    TempDir dir;
    dir.Write("Russian/codepage.ini", "[Language]\r\nCodePage=1251\r\n");
    dir.Write("Russian/Russian.ln3", "00001=\xD4\xE0\xE9\xEB\r\n");
    const LanguageFile russian = ReadLanguageFile(dir / "Russian", "russian.LN3");
    ASSERT_TRUE(russian.ok) << russian.Error;
    EXPECT_EQ(russian.Page->Number(), 1251);
    EXPECT_EQ(russian.Page->ToUtf8(russian.Text), "00001=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\r\n");

    dir.Write("English/English.ln3", "\xEF\xBB\xBF"
                                     "00001=Caff\xC3\xA8\r\n");
    dir.Write("English/codepage.ini", "[Language]\r\nCodePage=utf-8\r\n");
    const LanguageFile english = ReadLanguageFile(dir / "English", "English.ln3");
    ASSERT_TRUE(english.ok);
    EXPECT_EQ(english.Page->Number(), 1252);
    EXPECT_FALSE(english.PageError.empty());
    EXPECT_FALSE(english.Notice.empty());
    EXPECT_EQ(english.Text, "00001=Caff\xE8\r\n");

    const LanguageFile missing = ReadLanguageFile(dir / "English", "English.ln9");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.Error.find("English.ln9"), std::string::npos);
}
