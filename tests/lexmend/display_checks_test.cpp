/*
 * Checks the display-side rules against the fixture's language folders. It covers how far an LCD
 * row may be typed, what model and version an LCD file name carries, which product family and
 * version hint a row gets, and which rows a highlight item marks. It also covers which installed
 * programs produce the product list and which file extensions a product selection takes. Each test
 * compares a table of cases with the result and streams the failing case's input beside the
 * expectation.
 */
#include "lexmend/display_checks.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

TEST(LexmendTyping, OnlyLcdRowsStopAtTheirWidth) {
    LexmendFixture fx;
    // The lcd1 file holds one plain width row, one "LAB" row, one comment line and an eight-wide
    // row. The .027 and .ln3 files add rows that carry no width at all.
    fx.WriteLanguageFile("Origin", "Origin.lcd1", {"R16Zone", "LAB4", "//comment", "R08Ok"});
    fx.WriteLanguageFile("Origin", "Origin.027", {"Panel"});
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=Text"});
    const LanguageDocument doc = OpenLanguages(fx.Folders(), "Origin");
    // forty is longer than any width in these files, so the forty-character cases show rows that
    // have no limit.
    const std::string sixteen(16, 'x'), fifteen(15, 'x'), forty(40, 'x');
    struct Case {
        std::string origin;
        std::string current;
        bool allowed;
    };
    // A text already at its row's width refuses typing, and one character less accepts it. For
    // "Ok" (R08), "12345678" is refused and "1234567" is accepted.
    const Case cases[] = {
        {"Zone", sixteen, false},   {"Zone", fifteen, true},   {"4", sixteen, false}, // "LAB": width 16
        {"4", fifteen, true},       {"Ok", "12345678", false}, {"Ok", "1234567", true},
        {"//comment", forty, true}, // read-only rows are never edited, so no limit applies
        {"Panel", forty, true},     {"Text", forty, true},
    };
    // RowOf finds the row by its origin text, so each origin here must be unique in the document.
    for (const auto& c : cases)
        EXPECT_EQ(TypingAllowed(doc, RowOf(doc, c.origin), c.current), c.allowed)
            << c.origin << " " << c.current;
}

TEST(LexmendNames, LcdFileNameParts) {
    struct Case {
        std::string name, model, version;
    };
    // The model is taken only from a part between two underscores. The version keeps its leading
    // digits and shows the last one as "x", so 1.00 becomes 1.0x and 2.00 becomes 2.0x. A name
    // without an underscore yields neither.
    const Case cases[] = {
        {"English_K8_1.00.lcd1", "K8", "1.0x"},   {"English_1.10.lcd2", "", "1.1x"},
        {"English_K24_2.00.lcd1", "K24", "2.0x"}, {"English.lcd1", "", ""},
        {"English_K8.lcd1", "", "K8.lx"},
    };
    for (const auto& c : cases) {
        const LcdNameParts parts = LcdFileNameParts(c.name);
        EXPECT_EQ(parts.Model, c.model) << c.name;
        EXPECT_EQ(parts.Version, c.version) << c.name;
    }
}

TEST(LexmendHint, PanelFamilyAndVersionOfAnOriginRow) {
    LexmendFixture fx;
    fx.WriteLanguageFile("English", "English.lcd1", {"L16No underscore"});
    fx.WriteLanguageFile("English", "English_K24_2.00.lcd1", {"L16Big"});
    fx.WriteLanguageFile("English", "English_1.00.lcd5", {"L16Five"});
    // English.033 sits beside the fixture's own files, which supply "Door", "Menu", "Hello",
    // "Open" and "Hello world".
    fx.WriteLanguageFile("English", "English.033", {"Three"});
    const LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    const auto names = DefaultDeviceTypeNames();
    // The hint joins a family's names from DefaultDeviceTypeNames with a version taken from the
    // file name. An lcd1 file named without a version gives no hint, and neither do rows of the
    // .ln3 and .txt files.
    const std::pair<std::string, std::string> cases[] = {
        {"Door", "Palvo - 1.xx"},
        {"Three", "Palvo - 3.xx"},
        {"Menu", "QYX 300/QYX 100 - 1.1x"},
        {"Hello", "QYX4/QYX8/QYX8G - 1.0x"},
        {"Big", "QYX32/QYX32G - 2.0x"},
        {"Five", "Q725 - 2/Q725 - 4/Q725 - 8 - 1.0x"},
        {"No underscore", ""},
        {"Open", ""},
        {"Hello world", ""},
    };
    for (const auto& [origin, hint] : cases)
        EXPECT_EQ(CellHint(doc, names, RowOf(doc, origin)), hint) << origin;
}

TEST(LexmendHighlight, AnItemMarksTheRowsOfTheFirstMatchingFile) {
    LexmendFixture fx;
    LanguageDocument doc = OpenLanguages(fx.Folders(), "English");
    // Product code 23 brings two menus (the QYX4 and QYX32 families) and code 50 brings one.
    const auto menus = BuildHighlightMenus(DefaultDeviceTypeNames(), {{"x", 23}, {"y", 50}});
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].Caption, "QYX4 / QYX8 / QYX8G");
    EXPECT_EQ(menus[1].Caption, "QYX32 / QYX32G");
    EXPECT_EQ(menus[2].Caption, "Q725 - 2 / Q725 - 4 / Q725 - 8");
    // The first item names the K8 1.00 lcd1 file. ApplyHighlight returns 16, the row where that
    // file begins, and every row from there to the end is marked.
    EXPECT_EQ(ApplyHighlight(doc, menus[0].Items[0]), 16u);
    for (std::size_t i = 0; i < doc.RowCount(); ++i)
        EXPECT_EQ(doc.Row(i).Highlighted, i >= 16) << i;
    // No K8 file of version 1.10, no K24 file and no ".lcd5" file: nothing happens.
    for (const HighlightItem& item : {menus[0].Items[1], menus[1].Items[0], menus[2].Items[0]})
        EXPECT_FALSE(ApplyHighlight(doc, item)) << item.Extension;
    // Marks last until the next origin.
    doc = OpenLanguages(fx.Folders(), "English");
    EXPECT_FALSE(doc.Row(16).Highlighted);
}

TEST(LexmendProducts, OnlyTheProgrammingApplicationInstalled) {
    LexmendFixture fx;
    // ".." puts the program one level above the language folders, where ProgramInstalled looks
    // from fx.Root().
    fx.WriteLanguageFile("..", "KELMPROG.EXE", {}); // beside LANGUAGE, in the tool's folder
    const auto rows = BuildProductList(
        DefaultDeviceTypeNames(), [&](std::string_view file) { return ProgramInstalled(fx.Root(), file); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Text, "KELM-A/KELM-I");
    EXPECT_EQ(rows[0].Code, 21);
    // With only code 21 selected, the extension filter drops the panel and lcd files and leaves
    // the .ln3 and .txt files.
    EXPECT_EQ(fx.Folders().ListFiles("English", SelectAll(rows)).Names,
              (std::vector<std::string>{"English.ln3", "English.txt"}));
    const auto menus = BuildHighlightMenus(DefaultDeviceTypeNames(), rows);
    // Code 21 has no LCD family, so no highlight menu is built.
    EXPECT_TRUE(menus.empty());
}

TEST(LexmendProducts, ListOrderTextsAndProgramNames) {
    const std::set<std::string> installed = {"PALVO_XT.EXE", "QYX_UNIT.EXE", "Tabulor_xt.exe", "Fenwix.exe",
                                             "Q725.EXE"};
    auto names = DefaultDeviceTypeNames();
    names[2].clear(); // a branding file that leaves one name out
    // The callback answers from the set by exact name.
    const auto rows =
        BuildProductList(names, [&](std::string_view f) { return installed.count(std::string(f)) > 0; });
    // Rows come out in ascending code order, whatever order the programs were found in.
    const std::vector<std::pair<std::string, int>> expected = {{"Palvo", 1},
                                                               {"QYX4/QYX8/QYX8G/QYX32/QYX32G", 23},
                                                               {"Q725 - 2/Q725 - 4/Q725 - 8", 50},
                                                               {"Receiver", 200},
                                                               {"Tabulmaster / Update Database", 500}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Text, expected[i].first);
        EXPECT_EQ(rows[i].Code, expected[i].second);
    }
    // Program files are found whatever their case, and without ".EXE" where programs have none.
    LexmendFixture fx;
    fx.WriteLanguageFile("..", "kelmprog", {});
    fx.WriteLanguageFile("..", "draxo.exe", {});
    // The file was written in lower case but is asked for in upper case.
    EXPECT_TRUE(ProgramInstalled(fx.Root(), "DRAXO.EXE"));
#ifndef _WIN32
    // "kelmprog" has no extension and counts as KELMPROG.EXE only where programs carry none.
    EXPECT_TRUE(ProgramInstalled(fx.Root(), "KELMPROG.EXE"));
#endif
    EXPECT_FALSE(ProgramInstalled(fx.Root(), "SARNEL.EXE"));
}

TEST(LexmendProducts, ExtensionFilter) {
    struct Case {
        std::string extension;
        ProductSelection on;
        bool taken;
    };
    // Extensions outside every product stay taken with nothing selected: .450, .ln6, .txt, the
    // empty one, .09a and .0999. The panel extensions follow the selected codes: .650 is taken by
    // 20 or 12 but not by 9, and .027 by 1 but not by 21.
    const Case cases[] = {
        {".027", {1}, true},   {".027", {21}, false}, {".150", {0}, true},    {".150", {1}, false},
        {".300", {200}, true}, {".550", {500}, true}, {".650", {20}, true},   {".650", {12}, true},
        {".650", {9}, false},  {".950", {9}, true},   {".450", {}, true},     {".ln3", {21}, true},
        {".LN3", {23}, false}, {".lcd1", {23}, true}, {".lcd1", {21}, false}, {".lc2", {3}, true},
        {".lcd5", {50}, true}, {".ln4", {200}, true}, {".ln6", {}, true},     {".txt", {}, true},
        {"", {}, true},        {".09a", {}, true},    {".0999", {}, true},    {".lcd2", {3}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionTaken(c.extension, c.on), c.taken) << c.extension;
}
