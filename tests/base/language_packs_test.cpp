#include "base/language_packs.h"
#include "common/files.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(LanguagePacks, SplitsEveryPartAndDeletesThePack) {
    TempDir dir;
    const std::string lang = dir / "LANGUAGE/";
    dir.Write("LANGUAGE/Deutsch.CMP", "BOF ->Deutsch.ln3\r\n00001=Datei\r\n00002=Neu\r\n"
                                      "BOF -> Deutsch.lcd1\r\nL16 Hallo\r\n");
    EXPECT_TRUE(LanguagePackWaiting(lang, "Deutsch"));
    RecordingUi ui;
    UnpackLanguagePacks(lang, ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_GE(ui.pumps, 2);
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/Deutsch/Deutsch.ln3"), "00001=Datei\r\n00002=Neu\r\n");
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/Deutsch/Deutsch.lcd1"), "L16 Hallo\r\n");
    EXPECT_FALSE(FileExists(dir / "LANGUAGE/Deutsch.CMP"));
}

TEST(LanguagePacks, LinesBeforeTheFirstMarkerOpenTheFirstPart) {
    TempDir dir;
    dir.Write("LANGUAGE/Fr.CMP", "early\nBOF ->Fr.ln3\nlate\n");
    const auto result = UnpackLanguagePacksIn(dir / "LANGUAGE/");
    EXPECT_EQ(result.PacksUnpacked, 1);
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/Fr/Fr.ln3"), "early\r\nlate\r\n");
}

// Packs are made where names ignore case: "deutsch.CMP" updates the Deutsch folder and its
// Deutsch.ln3, rather than files beside them that the program would never read.
TEST(LanguagePacks, UpdatesTheLanguagesFolderAndFilesWhateverTheirCase) {
    TempDir dir;
    dir.Write("LANGUAGE/Deutsch/Deutsch.ln3", "00001=Alt\r\n");
    dir.Write("LANGUAGE/deutsch.CMP",
              "BOF ->DEUTSCH.LN3\r\n00001=Neu\r\nBOF ->Deutsch.lcd1\r\nL16 Hallo\r\n");
    ASSERT_TRUE(LanguagePackWaiting(dir / "LANGUAGE/", "Deutsch"));
    EXPECT_EQ(UnpackLanguagePacksIn(dir / "LANGUAGE/").PacksUnpacked, 1);
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/Deutsch/Deutsch.ln3"), "00001=Neu\r\n");
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/Deutsch/Deutsch.lcd1"), "L16 Hallo\r\n");
    EXPECT_FALSE(DirectoryExists(dir / "LANGUAGE/deutsch"));
    EXPECT_FALSE(FileExists(dir / "LANGUAGE/Deutsch/DEUTSCH.LN3"));
}

TEST(LanguagePacks, HostilePartNamesRefuseThePackAndWriteNothing) {
    // A NUL cuts the name the system sees: that part would land in Es.ln3.
    const std::string names[] = {
        "../evil.ln3", "..\\evil.ln3", "sub/x.ln3", "C:evil", "", "  ", "..", std::string("Es.ln3\0\0BO", 10),
        "Es\x01.ln3",  "\x7F"};
    for (const std::string& name : names) {
        TempDir dir;
        const std::string pack =
            dir.Write("LANGUAGE/Es.CMP", std::string("BOF ->Es.ln3\r\nok\r\nBOF ->") + name + "\r\nbad\r\n");
        RecordingUi ui;
        UnpackLanguagePacks(dir / "LANGUAGE/", ui);
        ASSERT_EQ(ui.messages.size(), 1u) << name;
        EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
        EXPECT_FALSE(FileExists(pack)) << name;
        EXPECT_TRUE(FileExists(pack + ".refused")) << name;
        EXPECT_FALSE(FileExists(dir / "LANGUAGE/Es/Es.ln3")) << name;
        EXPECT_FALSE(FileExists(dir / "evil.ln3"));
        EXPECT_FALSE(FileExists(dir / "LANGUAGE/evil.ln3"));
    }
}

// A refused pack neither stops the packs after it nor comes back at every start: it is set
// aside under a name the next start does not take, and said so once.
TEST(LanguagePacks, ARefusedPackIsSetAsideAndTheOthersAreUnpacked) {
    TempDir dir;
    const std::string lang = dir / "LANGUAGE/";
    dir.Write("LANGUAGE/A.CMP", "BOF ->../x\r\n");
    dir.Write("LANGUAGE/B.CMP", "no marker at all\r\n");
    dir.Write("LANGUAGE/C.CMP", "BOF ->C.ln3\r\n00001=c\r\n");
    RecordingUi ui;
    ASSERT_TRUE(LanguagePackWaiting(lang, "A"));
    UnpackLanguagePacks(lang, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("A.CMP.refused"), std::string::npos) << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find("B.CMP.refused"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/C/C.ln3"), "00001=c\r\n");
    EXPECT_FALSE(FileExists(dir / "LANGUAGE/C.CMP"));
    EXPECT_TRUE(FileExists(dir / "LANGUAGE/A.CMP.refused"));
    EXPECT_TRUE(FileExists(dir / "LANGUAGE/B.CMP.refused"));

    // The next start finds nothing waiting and says nothing.
    EXPECT_FALSE(LanguagePackWaiting(lang, "A"));
    RecordingUi next;
    UnpackLanguagePacks(lang, next);
    EXPECT_TRUE(next.messages.empty());
}
