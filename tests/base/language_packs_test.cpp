#include "base/language_packs.h"
#include "common/files.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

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

// A link already inside LANGUAGE/ (put there by another user, or left by a copy) must
// not carry a pack's files out of the folder, nor a file from elsewhere into it: the pack
// is refused, set aside and said so, and nothing is written anywhere.
TEST(LanguagePacks, NothingIsWrittenOrReadThroughALinkInTheLanguageFolder) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        // Makes the link (and what it points at) in a start folder; returns the file
        // outside LANGUAGE/ that must stay as it was.
        std::function<std::string(TempDir&)> link;
    } cases[] = {
        {"the language's folder is a link to a folder elsewhere",
         [](TempDir& dir) {
             fs::create_directories(dir / "elsewhere");
             fs::create_directory_symlink(dir / "elsewhere", dir / "LANGUAGE/Deutsch");
             return dir / "elsewhere/Deutsch.ln3";
         }},
        {"a part's file is a link to a file elsewhere",
         [](TempDir& dir) {
             const std::string victim = dir.Write("elsewhere/victim.txt", "precious");
             fs::create_directories(dir / "LANGUAGE/Deutsch");
             fs::create_symlink(victim, dir / "LANGUAGE/Deutsch/Deutsch.ln3");
             return victim;
         }},
        {"a part's file is a link to a file not yet there",
         [](TempDir& dir) {
             fs::create_directories(dir / "LANGUAGE/Deutsch");
             fs::create_symlink(dir / "elsewhere/new.txt", dir / "LANGUAGE/Deutsch/deutsch.LN3");
             return dir / "elsewhere/new.txt";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string pack = dir.Write("LANGUAGE/Deutsch.CMP",
                                           "BOF ->Deutsch.ln3\r\n00001=Datei\r\nBOF ->Deutsch.lcd1\r\nx\r\n");
        const std::string outside = c.link(dir);
        const auto before = ReadFileBytes(outside);
        RecordingUi ui;
        UnpackLanguagePacks(dir / "LANGUAGE/", ui);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("symbolic link"), std::string::npos) << ui.messages[0].text;
        EXPECT_EQ(ReadFileBytes(outside), before);
        EXPECT_FALSE(FileExists(dir / "elsewhere/Deutsch.lcd1"));
        EXPECT_FALSE(FileExists(dir / "LANGUAGE/Deutsch/Deutsch.lcd1"));
        EXPECT_TRUE(FileExists(pack + ".refused"));
    }

    // The pack itself a link to a file elsewhere: not read into the language folder.
    TempDir dir;
    const std::string secret = dir.Write("elsewhere/secret.txt", "BOF ->Deutsch.ln3\r\nsecret\r\n");
    fs::create_directories(dir / "LANGUAGE");
    fs::create_symlink(secret, dir / "LANGUAGE/Deutsch.CMP");
    RecordingUi ui;
    UnpackLanguagePacks(dir / "LANGUAGE/", ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("symbolic link"), std::string::npos) << ui.messages[0].text;
    EXPECT_FALSE(DirectoryExists(dir / "LANGUAGE/Deutsch"));
    EXPECT_EQ(ReadFileBytes(secret), "BOF ->Deutsch.ln3\r\nsecret\r\n");
}

// Names no language or file is called refuse the pack before any folder is made, and the
// pack is set aside rather than tried again at every start.
TEST(LanguagePacks, OddNamesRefuseThePackBeforeAnyFolderIsMade) {
    const struct {
        std::string pack; // file name in LANGUAGE/
        std::string part;
        const char* folder; // must not appear
    } cases[] = {
        {" .CMP", "x.ln3", " "},
        {"Deutsch .CMP", "Deutsch.ln3", "Deutsch "},
        {"Deutsch..CMP", "Deutsch.ln3", "Deutsch."},
        {"Es.CMP", std::string(304, 'p') + ".ln3", "Es"},
        {std::string(120, 'L') + ".CMP", "x.ln3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack.substr(0, 20));
        TempDir dir;
        const std::string pack = dir.Write("LANGUAGE/" + c.pack, "BOF ->" + c.part + "\r\ntext\r\n");
        RecordingUi ui;
        UnpackLanguagePacks(dir / "LANGUAGE/", ui);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_LT(ui.messages[0].text.size(), 400u) << ui.messages[0].text;
        EXPECT_TRUE(FileExists(pack + ".refused"));
        if (c.folder) {
            EXPECT_FALSE(std::filesystem::exists(dir / (std::string("LANGUAGE/") + c.folder)));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "LANGUAGE"),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A pack far larger than a language's files is not read (it would hold up the start and
// the packs after it): it is set aside with its size said, and the next pack is unpacked.
TEST(LanguagePacks, APackLargerThanALanguageIsSetAsideUnread) {
    TempDir dir;
    const std::string big = dir.Write("LANGUAGE/A.CMP", "BOF ->A.ln3\r\n");
    std::filesystem::resize_file(big, 200u << 20);
    dir.Write("LANGUAGE/B.CMP", "BOF ->B.ln3\r\n00001=b\r\n");
    RecordingUi ui;
    UnpackLanguagePacks(dir / "LANGUAGE/", ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("is 200 MiB, more than the 16 MiB"), std::string::npos)
        << ui.messages[0].text;
    EXPECT_TRUE(FileExists(big + ".refused"));
    EXPECT_FALSE(DirectoryExists(dir / "LANGUAGE/A"));
    EXPECT_EQ(ReadFileBytes(dir / "LANGUAGE/B/B.ln3"), "00001=b\r\n");
}
