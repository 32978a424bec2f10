/*
 * Tests reading the settings file and the master pass-phrase check against an installation digest.
 * It also covers the choice of help manual, the refusal of unsafe language names, and the
 * missing-text report written next to the language files.
 */
#include "lexmend/master_report.h"
#include "lexmend/safe_name.h"
#include "lexmend/settings.h"
#include "tests/lexmend/lexmend_fixture.h"

#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(LexmendSettings, DefaultsAndValues) {
    TempDir dir;
    const LexmendSettings none = ReadLexmendSettings(dir / "LEXMEND.INI");
    EXPECT_EQ(none.Language, "Italiano");
    EXPECT_EQ(none.HelpDefault, "English");
    EXPECT_EQ(none.Master, "");
    dir.Write("LEXMEND.INI",
              "[Language]\r\nLanguage=Deutsch\r\nHelpDefault=Francais\r\n[Advanced]\r\nMaster=ABC\r\n");
    const LexmendSettings set = ReadLexmendSettings(dir / "LEXMEND.INI");
    EXPECT_EQ(set.Language, "Deutsch");
    EXPECT_EQ(set.HelpDefault, "Francais");
    EXPECT_EQ(set.Master, "ABC");
}

TEST(LexmendSettings, MasterModeNeedsTheInstallationsPassPhrase) {
    TempDir dir;
    // Only a digest of the pass phrase is stored. MasterModeOn checks a candidate against it, and
    // the expectations show the match is exact, letter case included.
    dir.Write("lexmend-install.ini", "[Advanced]\r\nMasterDigest=" + MasterDigest("QWERTYUIOPAS") + "\r\n");
    const std::string digest = ReadMasterDigest(dir / "lexmend-install.ini");
    EXPECT_TRUE(MasterModeOn("QWERTYUIOPAS", digest));
    EXPECT_FALSE(MasterModeOn("QWERTYUIOPAX", digest));
    EXPECT_FALSE(MasterModeOn("qwertyuiopas", digest));
    EXPECT_FALSE(MasterModeOn("", digest));
    // Without an installation setting there is no pass phrase that works.
    EXPECT_EQ(ReadMasterDigest(dir / "missing.ini"), "");
    EXPECT_FALSE(MasterModeOn("QWERTYUIOPAS", ""));
    EXPECT_FALSE(MasterModeOn("", ""));
}

TEST(LexmendSettings, HelpFileFollowsTheLanguageWhenItsManualExists) {
    TempDir dir;
    LexmendSettings s;
    s.Language = "Deutschland-Sprache";
    // The manual's name is the first ten characters of the language plus ".pdf"
    // ("Deutschlan.pdf"); while that file is missing, English.pdf is chosen instead.
    EXPECT_EQ(ChooseHelpFile(s, dir.path()), dir / "English.pdf");
    dir.Write("Deutschlan.pdf", "%PDF");
    EXPECT_EQ(ChooseHelpFile(s, dir.path()), dir / "Deutschlan.pdf");
}

TEST(LexmendNames, HostileNamesAreRefused) {
    // Refused are empty or blank names and names with a dot pair, a path separator or a colon, as
    // well as control characters and wildcard or redirection characters.
    for (const char* name : {"", "   ", "..", ".", "../x", "..\\x", "a/b", "a\\b", "C:", "C:x", "/etc",
                             "x..y", "a\tb", "a*b", "a?b", "a|b", "a<b", "a\"b"})
        EXPECT_FALSE(IsSafeLanguageName(name)) << name;
    // Blanks around a name, a single dot, hyphens, underscores and a byte above 127 are all
    // accepted.
    for (const char* name : {"Deutsch", " Deutsch ",
                             "Fran\xE7"
                             "ais",
                             "Eng-UK", "Eng.UK", "Pt_BR"})
        EXPECT_TRUE(IsSafeLanguageName(name)) << name;
}

TEST(LexmendReport, MissingTextsOutsideLcdFiles) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    doc.SetDestination(RowOf(doc, "Door"), "");
    doc.SetDestination(RowOf(doc, "Hello"), "");
    // The read-only comment row (0008) is one Auto could never fill: it is not listed.
    EXPECT_EQ(MissingTextReport(doc), (std::vector<std::string>{"// English.027", "0003 - Door"}));
    const MissingTextReportResult result = WriteMissingTextReport(doc, fx.Root());
    // Texts counts only the numbered lines, not the heading.
    EXPECT_EQ(result.Texts, 1u);
    EXPECT_EQ(result.Path, fx.Path("Italiano-missing.txt"));
    const auto written = ReadFileBytes(fx.Path("Italiano-missing.txt"));
    ASSERT_TRUE(written);
    // The file holds one more line ahead of the two report lines, and every line ends in CR LF.
    EXPECT_EQ(SplitLines(*written).size(), 3u);
    EXPECT_TRUE(written->ends_with("\r\n// English.027\r\n0003 - Door\r\n"));
    // A name that would leave the folder writes nothing.
    doc.SetDestinationLanguage("../Escaped");
    EXPECT_TRUE(WriteMissingTextReport(doc, fx.Root()).Path.empty());
    EXPECT_FALSE(std::filesystem::exists(fx.Path("../Escaped-missing.txt")));
}
