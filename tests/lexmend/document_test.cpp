/*
 * Tests how a LanguageDocument lists, loads, pairs and saves the fixture's English and Italiano
 * files. Rows are laid out file after file in listing order, so the row numbers used here follow
 * from kEnglishFiles: the five files begin at rows 0, 3, 12, 14 and 16. Loading gives each row an
 * origin, a destination, a key and a style, and destination lines join origin rows by key.
 * SaveLanguage writes one file per origin file and returns a list of problems, which is empty on
 * success. Several tests save to a new language and read the written files back.
 */
#include "lexmend/document.h"
#include "lexmend/session.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// Sorted by byte value, '.' comes before '_', so the plain-named files come before the versioned
// LCD files.
const std::vector<std::string> kEnglishFiles = {"English.027", "English.ln3", "English.txt",
                                                "English_1.10.lcd2", "English_K8_1.00.lcd1"};

// FileRows gives the number of rows a file occupies: FileEnd(k) minus the file's first row. A
// saved file must have exactly that many lines.
std::size_t FileRows(const LanguageDocument& doc, std::size_t k) {
    return doc.FileEnd(k) - doc.Files()[k].FirstRow;
}
} // namespace

TEST(LexmendFiles, ListSkipsBackupsAndRtfAndSortsByName) {
    LexmendFixture fx;
    // AllProducts selects every product, so the extension filter keeps all five files.
    const FileListResult list = fx.Folders().ListFiles("English", AllProducts());
    EXPECT_EQ(list.Names, kEnglishFiles);
    EXPECT_TRUE(list.Errors.empty());
}

TEST(LexmendFiles, LanguageNamesMatchWithoutRegardToCase) {
    LexmendFixture fx;
    EXPECT_EQ(fx.Folders().ListFiles("ENGLISH", AllProducts()).Names, kEnglishFiles);
    // Languages gives the folder names as they are spelled on disk, in sorted order.
    EXPECT_EQ(fx.Folders().Languages(), (std::vector<std::string>{"English", "Italiano"}));
    // "Ital" is accepted as well as "italiano", so a leading part of a folder name matches in any
    // case.
    EXPECT_TRUE(fx.Folders().LanguageFolderExists("Ital"));
    EXPECT_TRUE(fx.Folders().LanguageFolderExists("italiano"));
    EXPECT_FALSE(fx.Folders().LanguageFolderExists("Deutsch"));
}

TEST(LexmendLoad, OriginRowsFollowTheirFamily) {
    LexmendFixture fx;
    const LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    // EndMark equals the row count here: one past the last row.
    ASSERT_EQ(doc.RowCount(), 21u);
    EXPECT_EQ(doc.EndMark(), 21u);
    struct Expected {
        std::size_t row;
        std::string origin, destination, key;
        RowStyle style;
    };
    // Without a destination language, comment lines copy their origin into the destination and
    // become read-only, and every other destination stays empty. An .ln3 key is taken as written,
    // so "119" keeps three digits. An lcd key is the first three characters, which gives "//c" for
    // a comment line; that row is plain ReadOnly, while .ln3 comments are italic.
    const Expected table[] = {
        {0, "PALVO.027", "", "", RowStyle::Plain},
        {1, "Zone ingress", "", "", RowStyle::Plain}, // stops at the letter above "z"
        {3, "File", "", "00001", RowStyle::Plain},
        {5, "// texts of the menus", "// texts of the menus", "", RowStyle::ReadOnlyItalic},
        {6, "", "", "", RowStyle::Plain},
        {7, "// not translated", "// not translated", "00003", RowStyle::ReadOnlyItalic},
        {9, "Short key", "", "119", RowStyle::Plain},
        {11, "Caff\xE8", "", "00200", RowStyle::Plain},
        {12, "Hello world", "", "", RowStyle::Plain},
        {15, "Ok", "", "R08", RowStyle::Plain},
        {16, "Hello", "", "L16", RowStyle::Plain},
        {19, "//comment line", "//comment line", "//c", RowStyle::ReadOnly},
        {20, "", "", "L16", RowStyle::Plain},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(doc.Row(e.row).Origin, e.origin);
        EXPECT_EQ(doc.Row(e.row).Destination, e.destination);
        EXPECT_EQ(doc.Row(e.row).Key, e.key);
        EXPECT_EQ(doc.Row(e.row).Style, e.style);
    }
    // Held aside: position after the origin text, the rest of the line.
    const TrailingEntry* lcd = doc.Trailing().For(".lcd1")->FindRow(17);
    ASSERT_TRUE(lcd);
    EXPECT_EQ(lcd->Position, 6);
    EXPECT_EQ(lcd->Part, "\xDBxy");
    const TrailingEntry* panel = doc.Trailing().For(".027")->FindRow(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Position, 13);
    EXPECT_EQ(panel->Part, "\xE8\x01");
}

TEST(LexmendLoad, FileRangesAndTheFileOfARow) {
    LexmendFixture fx;
    const LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    const std::size_t firstRows[] = {0, 3, 12, 14, 16};
    for (std::size_t k = 0; k < doc.Files().size(); ++k) {
        EXPECT_EQ(doc.Files()[k].FirstRow, firstRows[k]);
        EXPECT_EQ(doc.FileOfRow(firstRows[k]), k);
    }
    EXPECT_EQ(doc.FileOfRow(20), 4u);
    // Row 21 is the end, so no file owns it.
    EXPECT_FALSE(doc.FileOfRow(21));
}

TEST(LexmendLoad, DestinationTextsPairByNumberWhateverTheOrder) {
    LexmendFixture fx;
    const LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    const std::pair<std::string, std::string> pairs[] = {
        {"File", "File"},
        {"Open", "Apri"},
        {"Save", "Salva"},
        {"Exit", "Esci"},
        {"Caff\xE8", "Caff\xE8"},
        {"Short key", "Chiave corta"},
        {"Hello world", "Ciao mondo"},
        {"Menu", "Menu it"},
        {"Hello", "Ciao"},
        {"Alarm", "Allarme"},
        {"Zone ingress", "Zona ingresso"},
    };
    // Each destination line joins its row by key, so Italian lines written in another order still
    // land on the right rows.
    for (const auto& [origin, destination] : pairs)
        EXPECT_EQ(doc.Row(RowOf(doc, origin)).Destination, destination) << origin;
    // A key-less line keeps the origin's text; a number the destination lacks gets none.
    EXPECT_EQ(doc.Row(5).Destination, "// texts of the menus");
    EXPECT_EQ(doc.Row(7).Destination, "");
    // DestinationLanguage reports the name as it was passed to OpenLanguages.
    EXPECT_EQ(doc.DestinationLanguage(), "Italiano");
}

// A key of another length used to be found only where sorting happened to line it up,
// and could push the lines after it off their numbers; each line now pairs by its own.
TEST(LexmendLoad, AShortDestinationKeyNeverCostsAnotherLineItsText) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One", "00119=Short", "00120=Exit"});
    struct Case {
        std::vector<std::string> destination;
        std::string short119, exit120;
    };
    // In the first case there is no 00120 line, so row 2 stays empty rather than taking a
    // neighbour's text. The short key "119" still reaches row 1.
    const Case cases[] = {
        {{"00001=Uno", "119=corto"}, "corto", ""},
        {{"00001=Uno", "119=corto", "00120=Esci"}, "corto", "Esci"},
    };
    for (const auto& c : cases) {
        fx.WriteLanguageFile("Dest", "Dest.ln3", c.destination);
        LanguageDocument doc = OpenLanguages(fx.Folders(), "Origin", "Dest");
        EXPECT_EQ(doc.Row(1).Destination, c.short119);
        EXPECT_EQ(doc.Row(2).Destination, c.exit120);
        // Either way the save writes the origin's five-digit key.
        doc.SetDestination(1, "corto");
        ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Dest").empty());
        EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.ln3")[1], "00119=corto");
    }
}

TEST(LexmendSave, KeylessCommentAndEmptyLinesGetFiveZeros) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"// comment", "", "12=Twelve", "00003=// note", "x=y"});
    LanguageDocument doc = OpenLanguages(fx.Folders(), "Origin");
    doc.SetDestination(2, "Dodici");
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Dest").empty());
    // "12" is padded to "00012". The "00003" comment keeps its key and copies its origin. "x=y"
    // has no numeric key, so it gets five zeros and an empty text.
    EXPECT_EQ(
        fx.ReadLanguageFile("Dest", "Dest.ln3"),
        (std::vector<std::string>{"00000=// comment", "00000=", "00012=Dodici", "00003=// note", "00000="}));
}

TEST(LexmendSave, ANewDestinationGetsOneFilePerOriginFileWithTheSameLineCounts) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    // With no destination open, every file is written from empty destinations into a new Deutsch
    // folder.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Deutsch").empty());
    EXPECT_EQ(doc.DestinationLanguage(), "Deutsch");
    const std::vector<std::string> expected = {"Deutsch.027", "Deutsch.ln3", "Deutsch.txt",
                                               "Deutsch_1.10.lcd2", "Deutsch_K8_1.00.lcd1"};
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(fx.Path("LANGUAGE/Deutsch")))
        written.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(fx.ReadLanguageFile("Deutsch", expected[k]).size(), FileRows(doc, k)) << expected[k];
}

TEST(LexmendSave, SavedFilesOfEveryFamily) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Deutsch").empty());
    using Lines = std::vector<std::string>;
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch.027"),
              (Lines{"PALVO.027", "Zona ingresso\xE8\x01", "Porta"}));
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch.ln3"),
              (Lines{"00001=File", "00002=Apri", "00000=// texts of the menus", "00000=", "00003=",
                     "00010=Salva", "00119=Chiave corta", "00120=Esci", "00200=Caff\xE8"}));
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch.txt"), (Lines{"Ciao mondo", "Seconda riga"}));
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch_1.10.lcd2"),
              (Lines{"L16Menu it         ", "R08      Si"}));
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch_K8_1.00.lcd1"),
              (Lines{"L16Ciao\xDBxy         ", "C16    Allarme    ", "R16          Zona\x01\x02",
                     "//comment line", "L16                "}));
}

// Saving, opening the saved set as destination and saving again changes nothing, also
// for aligned LCD texts with a held-aside part.
TEST(LexmendSave, TheSavedSetReadsBackAsTheSameTexts) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Deutsch").empty());
    // Reading the saved Deutsch files back as the destination must reproduce every row's
    // destination.
    const LanguageDocument again = OpenLanguages(fx.Folders(), "English", "Deutsch");
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        EXPECT_EQ(again.Row(i).Destination, doc.Row(i).Destination) << i;
    const auto first = fx.ReadLanguageFile("Deutsch", "Deutsch_K8_1.00.lcd1");
    LanguageDocument twice = OpenLanguages(fx.Folders(), "English", "Deutsch");
    ASSERT_TRUE(SaveLanguage(twice, fx.Folders(), "Deutsch").empty());
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch_K8_1.00.lcd1"), first);
}

TEST(LexmendSave, PanelTextIsCutToTheOriginLengthBeforeItsHeldAsidePart) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    // "Zone ingress" has twelve characters, so "Zona di ingresso lunga" is cut to the twelve
    // characters "Zona di ingr" before the held part.
    doc.SetDestination(1, "Zona di ingresso lunga");
    doc.SetDestination(2, "Porta blindata");
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "Deutsch").empty());
    const auto lines = fx.ReadLanguageFile("Deutsch", "Deutsch.027");
    EXPECT_EQ(lines[1], "Zona di ingr\xE8\x01");
    EXPECT_EQ(lines[2], "Porta blindata"); // nothing held aside, nothing cut
}

TEST(LexmendSave, AFileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten) {
    LexmendFixture fx;
    // A folder standing where Deutsch.txt goes makes that one write fail.
    std::filesystem::create_directories(fx.Path("LANGUAGE/Deutsch/Deutsch.txt"));
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    const auto problems = SaveLanguage(doc, fx.Folders(), "Deutsch");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Deutsch.txt"), std::string::npos);
    // The lcd1 file is still written in full, with its five rows.
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch_K8_1.00.lcd1").size(), 5u);
    EXPECT_TRUE(std::filesystem::is_directory(fx.Path("LANGUAGE/Deutsch/Deutsch.txt")));
}

TEST(LexmendSave, AnExistingFileIsReplacedWhateverTheCaseOfItsName) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English", "Italiano");
    doc.SetDestination(RowOf(doc, "Open"), "Apri!");
    // "ITALIANO" is written into the existing Italiano folder rather than a new one.
    ASSERT_TRUE(SaveLanguage(doc, fx.Folders(), "ITALIANO").empty());
    EXPECT_FALSE(std::filesystem::exists(fx.Path("LANGUAGE/ITALIANO")));
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.ln3")[1], "00002=Apri!");
}

TEST(LexmendNames, DestinationFileNames) {
    LanguageDocument doc;
    // StartOrigin takes the origin file names, and the destination names are derived from them.
    doc.StartOrigin(
        {"English.lcd1", "English.ln3", "English_K24_2.00.lcd1", "English_old.027", "EnglishX.lcd5"});
    LexmendFixture fx;
    doc.LoadColumn(fx.Folders(), "English", Column::Origin);
    // A model and version suffix survives the rename. Other text after the language name, such as
    // "_old" or "X", is dropped.
    const std::string expected[] = {"Deutsch.lcd1", "Deutsch.ln3", "Deutsch_K24_2.00.lcd1", "Deutsch.027",
                                    "Deutsch.lcd5"};
    for (std::size_t k = 0; k < doc.Files().size(); ++k)
        EXPECT_EQ(doc.DestinationFileName(k, "Deutsch"), expected[k]);
}

TEST(LexmendLoad, EmptyAndMissingFilesTakeNoRows) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Origin", "Origin.027", {});
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One"});
    LanguageDocument doc = OpenLanguages(fx.Folders(), "Origin", "Missing");
    ASSERT_EQ(doc.RowCount(), 1u);
    // The empty .027 file takes no rows, so the .ln3 line is row 0 and belongs to file 1. The
    // missing destination leaves its text empty.
    EXPECT_EQ(doc.FileOfRow(0), 1u);
    EXPECT_EQ(doc.Row(0).Destination, "");
}
