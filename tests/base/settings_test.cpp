/*
 * Checks how LoadSettings builds the workspace at start: settings are read from an INI file
 * through QSettings, a language is chosen and its texts are loaded in its code page, and the
 * folders are derived from the start folder, an installed prefix or the user's folder. Fixture
 * gives each test its own temporary folder holding Kelm.ini, a RecordingUi that collects messages,
 * and a fresh Workspace. Set writes keys before Start, and Start runs LoadSettings on them.
 * Further tests check what each WriteSettingsGroup group writes and how ReadSettings gives the
 * values back.
 */
#include "app/workspace.h"
#include "base/language.h"
#include "base/settings.h"
#include "base/startup.h"
#include "common/files.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <QSettings>

#include <filesystem>

#include <gtest/gtest.h>

namespace {
struct Fixture {
    TempDir dir;
    // The INI file lives inside the temporary folder, so no test touches a real settings file.
    QSettings store{QString::fromStdString(dir / "Kelm.ini"), QSettings::IniFormat};
    RecordingUi ui;
    Workspace ws;

    void Set(const char* key, const char* value) { store.setValue(key, value); }
    void Start(const std::string& systemLanguage = "English (United States)") {
        // The two empty fields give no bin folder and no user folder, so only the start folder is
        // searched.
        Start(StartupEnvironment{dir.path(), systemLanguage, '/', "", ""});
    }
    void Start(const StartupEnvironment& env) { LoadSettings(ws, store, ui, env); }
};
} // namespace

TEST(Settings, FirstStartOnACleanMachine) {
    Fixture f;
    f.dir.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
    // No folder matches the system language, so English, the only language folder present, is
    // taken.
    f.Start("Klingon (Qo'noS)");
    const auto& s = f.ws.Settings;
    EXPECT_EQ(s.PortNumber, 1);
    EXPECT_EQ(s.StoredPort, 1);
    EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, 21);
    EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware, "1.00");
    EXPECT_TRUE(s.ShowFolders);
    EXPECT_TRUE(s.ShowCustomers);
    EXPECT_EQ(s.FoldersHeight, -1);
    EXPECT_EQ(s.LanguageName, "English");
    EXPECT_EQ(f.ws.Text(1), "File");
    EXPECT_EQ(f.ws.Paths.DataPath, f.dir / "Data");
    // The archive goes in VR7214 under the data folder, and the language folder's path ends in its
    // separator.
    EXPECT_EQ(f.ws.Paths.ArchiveDir, f.dir / "Data/VR7214");
    EXPECT_EQ(f.ws.Paths.LanguageDir, f.dir / "LANGUAGE/");
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(Settings, SystemLanguageIsTakenBeforeTheParenthesisWhenItsFolderExists) {
    Fixture f;
    f.dir.Write("LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio\r\n");
    // The text before the parenthesis, Italiano, names the folder looked for.
    f.Start("Italiano (Italia)");
    EXPECT_EQ(f.ws.Settings.LanguageName, "Italiano");
    EXPECT_EQ(f.ws.Text(1), "Archivio");
}

TEST(Settings, StoredValuesAndTheirRules) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> values;
        int tipo;
        const char* firmware;
    } cases[] = {
        {{{"Miscellaneous/TipoCentrale", "22"}, {"Miscellaneous/Firmware", "1.10"}}, 22, "1.00"},
        {{{"Miscellaneous/TipoCentrale", "21"}, {"Miscellaneous/Firmware", "1.10"}}, 21, "1.10"},
        {{{"Miscellaneous/Firmware", "12345678901234567890"}}, 21, "1234567890123456"},
        {{{"Miscellaneous/TipoCentrale", "abc"}}, 21, "1.00"},
    };
    // Under type 22 a stored firmware is not taken and 1.00 stays; type 21 takes 1.10; twenty
    // characters are cut to 16; a type that is not a number falls back to 21.
    for (const auto& c : cases) {
        // A fresh fixture per case keeps one case's keys out of the next.
        Fixture f;
        for (const auto& [k, v] : c.values)
            f.Set(k, v);
        f.Start();
        EXPECT_EQ(f.ws.CurrentCustomer.TipoCentrale, c.tipo);
        EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware, c.firmware);
    }
}

TEST(Settings, OnlyTheExactDefaultDataPathIsRebased) {
    Fixture f;
    // A stored absolute path is kept as it is, and the archive goes under it.
    f.Set("Miscellaneous/DataPath", "/srv/kelm/data");
    f.Start();
    EXPECT_EQ(f.ws.Paths.DataPath, "/srv/kelm/data");
    EXPECT_EQ(f.ws.Paths.ArchiveDir, "/srv/kelm/data/VR7214");

    // Lowercase .\data is not the default spelling, so it comes back untouched rather than rebased
    // on the start folder.
    const AppPaths lower = DerivePaths(R"(C:\kelm)", R"(.\data)", '\\');
    EXPECT_EQ(lower.DataPath, R"(.\data)");
    // The default .\DATA under a drive root gives D:\Data, with no doubled separator after D:\.
    const AppPaths root = DerivePaths(R"(D:\)", R"(.\DATA)", '\\');
    EXPECT_EQ(root.LanguageDir, R"(D:\LANGUAGE\)");
    EXPECT_EQ(root.DataPath, R"(D:\Data)");
    EXPECT_EQ(root.ArchiveDir, R"(D:\Data\VR7214)");
}

// Every program makes the default data folder at its first start, so that the first
// archive command (kelmctl customers export, say) finds it; but only where the program's
// files are, and never a folder of the installer's own choosing.
TEST(Settings, TheDefaultDataFolderIsMadeAtTheFirstStartWhereTheProgramsFilesAre) {
    Fixture runFolder;
    runFolder.dir.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
    // With LANGUAGE/ in the start folder, the first start makes Data/VR7214 there.
    runFolder.Start();
    EXPECT_TRUE(DirectoryExists(runFolder.dir / "Data/VR7214"));

    Fixture elsewhere; // a folder that has nothing of the programs
    // This folder holds none of the program's files, so no data folder is made.
    elsewhere.Start();
    EXPECT_FALSE(DirectoryExists(elsewhere.dir / "Data"));

    Fixture ownChoice;
    ownChoice.dir.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
    ownChoice.Set("Miscellaneous/DataPath",
                  QString::fromStdString(ownChoice.dir / "Archivio").toUtf8().constData());
    // A DataPath of the installer's own is not made, and neither is the default one.
    ownChoice.Start();
    EXPECT_FALSE(DirectoryExists(ownChoice.dir / "Archivio"));
    EXPECT_FALSE(DirectoryExists(ownChoice.dir / "Data"));
}

// An installed copy keeps its files in <prefix>/share/kelm beside <prefix>/bin, and what
// it writes in the user's folder; a start folder with LANGUAGE/ still comes first.
TEST(Settings, InstalledCopyStartedElsewhereUsesItsInstalledFilesAndTheUsersDataFolder) {
    Fixture f;
    f.dir.Write("prefix/share/kelm/LANGUAGE/English/English.ln3", "00001=Installed\r\n");
    f.dir.Write("prefix/share/kelm/PERSONAL.INI", "");
    f.dir.Write("elsewhere/note.txt", "");
    // The fields are, in order: the start folder, the system language, the separator, the
    // installed copy's bin folder and the user's folder.
    const StartupEnvironment env{f.dir / "elsewhere", "English", '/', f.dir / "prefix/bin",
                                 f.dir / "home/Kelm"};
    f.Start(env);
    EXPECT_EQ(f.ws.Text(1), "Installed");
    // The start folder has no LANGUAGE/, so languages and help come from share/kelm beside bin,
    // and data goes to the user's folder, which is made.
    EXPECT_EQ(f.ws.Paths.LanguageDir, f.dir / "prefix/share/kelm/LANGUAGE/");
    EXPECT_EQ(f.ws.Paths.HelpDir, f.dir / "prefix/share/kelm/HELP/");
    EXPECT_EQ(f.ws.Paths.DataPath, f.dir / "home/Kelm/Data");
    EXPECT_TRUE(DirectoryExists(f.dir / "home/Kelm/Data/VR7214"));
    EXPECT_TRUE(f.ui.messages.empty());

    Fixture ownFolder;
    ownFolder.dir.Write("prefix/share/kelm/LANGUAGE/English/English.ln3", "00001=Installed\r\n");
    ownFolder.dir.Write("start/LANGUAGE/English/English.ln3", "00001=Start folder\r\n");
    // A LANGUAGE/ in the start folder wins over the installed one, so data stays there and the
    // user's folder is not even made.
    ownFolder.Start(StartupEnvironment{ownFolder.dir / "start", "English", '/', ownFolder.dir / "prefix/bin",
                                       ownFolder.dir / "home/Kelm"});
    EXPECT_EQ(ownFolder.ws.Text(1), "Start folder");
    EXPECT_EQ(ownFolder.ws.Paths.DataPath, ownFolder.dir / "start/Data");
    EXPECT_FALSE(DirectoryExists(ownFolder.dir / "home/Kelm"));
}

// A language folder declares its code page; one that cannot be used is said once and
// Windows-1252 is taken, and the texts are still there.
TEST(Settings, TheLanguagesCodePageComesFromItsFolder) {
    struct Case {
        const char* declaration;
        int page;
        bool warned;
    } cases[] = {{nullptr, 1252, false},
                 {"[Language]\r\nCodePage=1250\r\n", 1250, false},
                 {"[Language]\r\nCodePage=65001\r\n", 1252, true}};
    // Without codepage.ini the page is 1252, and 1250 is accepted. 65001 is refused with one
    // warning and 1252 is taken, and File is read in every case.
    for (const Case& c : cases) {
        Fixture f;
        f.dir.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
        if (c.declaration)
            f.dir.Write("LANGUAGE/English/codepage.ini", c.declaration);
        f.Start();
        EXPECT_EQ(f.ws.Language.Page().Number(), c.page) << c.page;
        EXPECT_EQ(f.ws.Text(1), "File");
        EXPECT_EQ(f.ui.messages.size(), c.warned ? 1u : 0u) << c.page;
    }
}

// A language file a text editor saved as UTF-8 is taken in the language's page.
TEST(Settings, AUtf8LanguageFileIsTakenInItsCodePage) {
    Fixture f;
    // The UTF-8 byte order mark is dropped, and é, which is C3 A9 in UTF-8, comes back as the
    // single Windows-1252 byte E9.
    f.dir.Write("LANGUAGE/English/English.ln3", "\xEF\xBB\xBF"
                                                "00001=Caf\xC3\xA9\r\n");
    f.Start();
    EXPECT_EQ(f.ws.Text(1), "Caf\xE9");
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(Settings, GroupsWriteOnlyTheirValuesAsText) {
    Fixture f;
    f.Start();
    f.ws.Settings.StoredPort = 3;
    f.ws.Settings.ShowFolders = false;
    // The Port group writes LocalPort only, so Show1 stays absent until the Layout group is
    // written, with false written as 0.
    WriteSettingsGroup(f.store, f.ws.Settings, SettingsGroup::Port);
    EXPECT_EQ(f.store.value("Communication/LocalPort").toString(), "3");
    EXPECT_FALSE(f.store.contains("Miscellaneous/Show1"));
    WriteSettingsGroup(f.store, f.ws.Settings, SettingsGroup::Layout);
    EXPECT_EQ(f.store.value("Miscellaneous/Show1").toString(), "0");
    EXPECT_EQ(f.store.value("Miscellaneous/Show3").toString(), "-1");

    // The new port is for the next start: what is running keeps its port.
    EXPECT_EQ(f.ws.Settings.PortNumber, 1);
    // Only a new LoadSettings turns the stored 3 into the PortNumber in use.
    Fixture again;
    again.Set("Communication/LocalPort", "3");
    again.Start();
    EXPECT_EQ(again.ws.Settings.PortNumber, 3);
}

TEST(Settings, DeviceOverrideIsRead) {
    Fixture f;
    f.Set("Communication/Device", "/dev/ttyUSB0");
    f.Start();
    EXPECT_EQ(f.ws.Settings.Device, "/dev/ttyUSB0");
}

TEST(Settings, MissingLanguageFileWarnsAndLeavesTextsEmpty) {
    Fixture f;
    f.Set("Miscellaneous/Language", "Deutsch");
    f.Start();
    // The chosen name is kept though its file is missing; one warning is shown and Text(1) is
    // empty.
    EXPECT_EQ(f.ws.Settings.LanguageName, "Deutsch");
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(f.ws.Text(1), "");
}

// The first start after a pack for the chosen language was dropped in shows its texts:
// the pack is unpacked before the language is loaded, not after.
TEST(Settings, APackWaitingForTheChosenLanguageIsUnpackedBeforeItsTextsAreLoaded) {
    Fixture f;
    f.Set("Miscellaneous/Language", "Italiano");
    f.dir.Write("LANGUAGE/Italiano.CMP", "BOF ->Italiano.ln3\r\n00001=Archivio\r\n");
    // WaitingPacks::Unpack makes LoadSettings unpack Italiano.CMP first, so Text(1) comes from the
    // unpacked file and the pack is gone.
    LoadSettings(f.ws, f.store, f.ui, StartupEnvironment{f.dir.path(), "English", '/', "", ""},
                 WaitingPacks::Unpack);
    EXPECT_TRUE(f.ui.messages.empty()) << f.ui.messages[0].text;
    EXPECT_EQ(f.ws.Text(1), "Archivio");
    EXPECT_FALSE(FileExists(f.dir / "LANGUAGE/Italiano.CMP"));
}

// A code-page file or a language file someone filled with junk: its start is shown, with
// nothing a terminal would obey, and a file far larger than such a file is not read.
TEST(Settings, AnOversizedOrGarbledLanguageFolderIsSaidBrieflyAndEnglishTextsStay) {
    struct Case {
        const char* what;
        // An empty codePage means no codepage.ini and a languageFileSize of 0 keeps the small good
        // file. says is a piece the message must contain, and texts tells whether Text(1) still
        // reads File.
        std::string codePage;            // codepage.ini, when there is one
        std::uintmax_t languageFileSize; // 0: a small good file
        const char* says;
        bool texts;
    } cases[] = {
        {"escape sequences in the declared page",
         "[Language]\r\nCodePage=\x1b]0;owned\x07\x1b[2J" + std::string(1000, 'x') + "\r\n", 0,
         "declares the code page \"\\x1B]0;owned\\x07\\x1B[2Jxxx", true},
        {"a code-page file of megabytes", "[Language]\r\nCodePage=1250\r\n" + std::string(5 << 20, ';'), 0,
         "is 5 MiB, more than the 4 KiB", true},
        {"a language file of 100 MiB", "", 100u << 20, "is 100 MiB, more than the 4 MiB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const std::string file = f.dir.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
        // resize_file grows the language file past the 4 MiB the message names, so it is not read
        // and Text(1) is empty.
        if (c.languageFileSize)
            std::filesystem::resize_file(file, c.languageFileSize);
        if (!c.codePage.empty())
            f.dir.Write("LANGUAGE/English/codepage.ini", c.codePage);
        f.Start();
        EXPECT_EQ(f.ws.Text(1), c.texts ? "File" : "");
        ASSERT_EQ(f.ui.messages.size(), 1u);
        const std::string& said = f.ui.messages[0].text;
        // Every message stays under 400 characters and holds no raw ESC byte, since escapes are
        // shown as \x1B text.
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_LT(said.size(), 400u);
        EXPECT_EQ(said.find('\x1b'), std::string::npos);
    }
}

TEST(CustomerRecord, TextsAreCutToTheirCapacity) {
    // Assigning past capacity cuts the text: Nome to 35 characters, Rel_firmware to 16, and
    // CodiceCliente to its first 4 characters, 1234.
    CustomerRecord c;
    c.Nome = std::string(40, 'n');
    c.Rel_firmware = std::string(20, 'f');
    c.CodiceCliente = "123456";
    EXPECT_EQ(c.Nome.size(), 35u);
    EXPECT_EQ(c.Rel_firmware.size(), 16u);
    EXPECT_EQ(c.CodiceCliente, "1234");
    EXPECT_EQ(c.SerialCli, 0);
}

TEST(Settings, TheArchiveIsAUriOrNothingAndAHandWrittenCommaKeepsIt) {
    Fixture f;
    f.Start();
    EXPECT_EQ(f.ws.Settings.Archive, "");
    // A URI with a comma between hosts must survive a write and a read by another fixture, and
    // writing the Archive group leaves Show1 unwritten.
    f.ws.Settings.Archive = "postgresql://installer@db1.example:5432,db2.example:5432/customers";
    WriteSettingsGroup(f.store, f.ws.Settings, SettingsGroup::Archive);
    EXPECT_FALSE(f.store.contains("Miscellaneous/Show1"));
    Fixture written;
    written.Set("Miscellaneous/Archive", f.store.value("Miscellaneous/Archive").toString().toUtf8());
    written.Start();
    EXPECT_EQ(written.ws.Settings.Archive, f.ws.Settings.Archive);

    // As a person would type it into the file: INI reads the comma as a list separator.
    f.dir.Write("hand.ini", "[Miscellaneous]\nArchive=postgresql://h1:5432,h2:5432/customers\n");
    QSettings hand(QString::fromStdString(f.dir / "hand.ini"), QSettings::IniFormat);
    // ReadSettings puts back the comma at which QSettings split the hand-written value.
    EXPECT_EQ(ReadSettings(hand).Archive, "postgresql://h1:5432,h2:5432/customers");

    f.ws.Settings.Archive.clear();
    // An empty archive removes the key rather than writing an empty value.
    WriteSettingsGroup(f.store, f.ws.Settings, SettingsGroup::Archive);
    EXPECT_FALSE(f.store.contains("Miscellaneous/Archive"));
}

// How transfers pace themselves and whether they read again: fast and verified unless the
// installer chose otherwise; a value that is neither keeps the default.
TEST(Settings, TransferTimingAndVerification) {
    struct Case {
        const char* timing;
        const char* verify;
        ExchangeTiming expectedTiming;
        bool expectedVerify;
    };
    // Timing is read ignoring case and surrounding spaces. slow and maybe are not known values, so
    // Fast and verification on stay.
    const Case cases[] = {
        {nullptr, nullptr, ExchangeTiming::Fast, true},
        {"standard", "0", ExchangeTiming::Standard, false},
        {" Standard ", "1", ExchangeTiming::Standard, true},
        {"slow", "maybe", ExchangeTiming::Fast, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timing ? c.timing : "(none)");
        Fixture f;
        if (c.timing)
            f.Set("Communication/Timing", c.timing);
        if (c.verify)
            f.Set("Communication/Verify", c.verify);
        f.Start();
        EXPECT_EQ(f.ws.Settings.Timing, c.expectedTiming);
        EXPECT_EQ(f.ws.Settings.VerifyTransfers, c.expectedVerify);
    }
    Fixture f;
    f.Start();
    f.ws.Settings.Timing = ExchangeTiming::Standard;
    f.ws.Settings.VerifyTransfers = false;
    // Standard is written as standard, and a false VerifyTransfers as 0.
    WriteSettingsGroup(f.store, f.ws.Settings, SettingsGroup::Transfers);
    EXPECT_EQ(f.store.value("Communication/Timing").toString(), "standard");
    EXPECT_EQ(f.store.value("Communication/Verify").toString(), "0");
}
