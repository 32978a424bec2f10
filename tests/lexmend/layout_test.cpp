/*
 * Checks how LCD and panel lines are split into editable text and a held trailing part, what text
 * a destination line shows, how a first line's extension is rewritten, how a tag gives a width,
 * and how a saved line is rebuilt from text, held part, key and layout flag.
 */
#include "lexmend/layout.h"
#include "lexmend/line_split.h"

#include <gtest/gtest.h>

TEST(LexmendSplit, LcdLines) {
    struct Case {
        std::string line, text;
        // Held position is one past the text's length after the tag: "Hello" has 5 characters, so
        // the held part sits at 6; an empty text puts it at 1.
        std::optional<std::pair<int, std::string>> held;
    };
    // In the fifth case 21 bytes follow "ab" but only 16 are expected in the held part; a line
    // that is only a tag, or shorter than one, gives empty text and nothing held.
    const Case cases[] = {
        {"L16Hello\xDBxy", "Hello", std::pair{6, std::string("\xDBxy")}},
        {"C16Alarm", "Alarm", std::nullopt},
        {"R16Zone\x01\x02", "Zone", std::pair{5, std::string("\x01\x02")}},
        {"L16\xB3", "", std::pair{1, std::string("\xB3")}},
        {"L16ab\xDE"
         "0123456789abcdefghij",
         "ab",
         std::pair{3, std::string("\xDE"
                                  "0123456789abcde")}},
        {"//L16 comment\xDB", "//L16 comment\xDB", std::nullopt},
        {"L16", "", std::nullopt},
        {"L1", "", std::nullopt},
        {"L16Caff\xE8", "Caff\xE8", std::nullopt}, // accents are text in LCD files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SplitLine split = LcdSplit(c.line);
        EXPECT_EQ(split.Text, c.text);
        ASSERT_EQ(split.Held.has_value(), c.held.has_value());
        if (c.held) {
            EXPECT_EQ(split.Held->Position, c.held->first);
            EXPECT_EQ(split.Held->Part, c.held->second);
        }
    }
}

// A tag followed only by another tag or by blanks yields no text, and the held part of a split
// line is dropped.
TEST(LexmendSplit, ABareTagInADestinationLineIsNoText) {
    EXPECT_EQ(LcdDestinationText("L16L16"), "");
    EXPECT_EQ(LcdDestinationText("C16 R16 "), "");
    EXPECT_EQ(LcdDestinationText("L16Ciao\xDBxy"), "Ciao");
}

// Blanks are trimmed by alignment: L keeps leading blanks, R drops them, and C drops both sides.
// An unknown tag such as X16 loses its three characters but keeps every blank, and comment lines
// stay whole.
TEST(LexmendSplit, TheBlanksOfTheLayoutAreNotPartOfADestinationText) {
    const std::pair<std::string, std::string> cases[] = {
        {"L16  Menu it         ", "  Menu it"},
        {"R16          Zona\x01\x02", "Zona"},
        {"R08Si  ", "Si  "},
        {"C16    Allarme    ", "Allarme"},
        {"L16                ", ""},
        {"//  comment  ", "//  comment  "},
        {"X16  as is  ", "  as is  "},
    };
    for (const auto& [line, text] : cases)
        EXPECT_EQ(LcdDestinationText(line), text) << line;
}

TEST(LexmendSplit, PanelLinesStopAtTheFirstLetterAboveZ) {
    const SplitLine accented = PanelSplit("Zone caff\xE8 open{");
    EXPECT_EQ(accented.Text, "Zone caff");
    ASSERT_TRUE(accented.Held);
    EXPECT_EQ(accented.Held->Position, 10);
    EXPECT_EQ(accented.Held->Part, "\xE8 open{");
    const SplitLine brace = PanelSplit("Menu{x");
    EXPECT_EQ(brace.Text, "Menu");
    EXPECT_FALSE(PanelSplit("plain text z").Held);
}

// Only a dot followed by three digits takes the new extension, so ".12a", ".5" and ".12" stay as
// they are.
TEST(LexmendSplit, FirstLineNamesItsOwnExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"PALVO.027", "PALVO.028"},     {"x.12a.033 end", "x.12a.028 end"},
        {"Version 1.5", "Version 1.5"}, {"Release.12", "Release.12"},
        {"no dot", "no dot"},
    };
    for (auto [line, expected] : cases) {
        ApplyFirstLineRule(line, ".028");
        EXPECT_EQ(line, expected);
    }
}

// Digits that do not parse, a negative number or no digits at all fall back to width 16.
TEST(LexmendLayout, WidthComesFromTheTag) {
    EXPECT_EQ(LcdWidth("L16"), 16);
    EXPECT_EQ(LcdWidth("R08"), 8);
    EXPECT_EQ(LcdWidth("C20"), 20);
    EXPECT_EQ(LcdWidth("LAB"), 16);
    EXPECT_EQ(LcdWidth("L-1"), 16);
    EXPECT_EQ(LcdWidth("L"), 16);
}

// The held entry is placed at its position: "Buongiorno" is cut to 5 characters so the held part
// starts at 6, while "Ciao" ends sooner and the held part follows it directly. With layout on, the
// result is padded to the width; with layout off, the text is cut but never padded. Texts over the
// width are cut unless they start with "//", and an unknown or empty key leaves the text without a
// tag.
TEST(LexmendLayout, SaveRebuild) {
    const TrailingEntry helloHeld{6, "\xDBxy", 1};
    struct Case {
        std::string text;
        const TrailingEntry* held;
        std::string key;
        bool layout;
        std::string line;
    };
    const Case cases[] = {
        {"Ciao", &helloHeld, "L16", true, "L16Ciao\xDBxy         "},
        {"Buongiorno", &helloHeld, "L16", true, "L16Buong\xDBxy        "},
        {"Salut", nullptr, "C16", true, "C16     Salut     "}, // the odd sixteenth place stays unfilled
        {"  Salut ", nullptr, "C16", true, "C16     Salut     "},
        {"Ciao", nullptr, "R16", true, "R16            Ciao"},
        {"abcdefghijklmnopqrst", nullptr, "L16", true, "L16abcdefghijklmnop"},
        {"abcdefghijklmnopqrst", nullptr, "C16", true, "C16abcdefghijklmnop"},
        {"Ciao", nullptr, "LAB", true, "LABCiao            "},
        {"//a comment longer than sixteen", nullptr, "//a", true, "//a comment longer than sixteen"},
        {"//L16 comment longer than sixteen", nullptr, "L16", true, "L16//L16 comment longer than sixteen"},
        {"Ciao", nullptr, "X16", true, "Ciao"},
        {"Ciao", nullptr, "", true, "Ciao"},
        {"Ciao", nullptr, "L16", false, "Ciao"},
        {"Zona di ingresso", &helloHeld, "", false, "Zona \xDBxy"},
        {"Zo", &helloHeld, "", false, "Zo\xDBxy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveRebuild(c.text, c.held, c.key, c.layout), c.line) << c.text << " " << c.key;
}
