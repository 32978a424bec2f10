/*
 * Tests the small text helpers: space trimming, padding, path joining, menu captions, bit
 * operations, strict integer parsing and line splitting.
 */
#include "common/files.h"
#include "common/text.h"

#include <gtest/gtest.h>

TEST(TextHelpers, TrimRemovesOnlySpaces) {
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    // Tabs, CR and LF are not spaces, so nothing is removed.
    EXPECT_EQ(TrimSpaces("\tx\r\n"), "\tx\r\n");
    EXPECT_EQ(TrimSpaces(" \tx "), "\tx");
    // A string of spaces only trims to empty.
    EXPECT_EQ(TrimSpaces("    "), "");
}

TEST(TextHelpers, Padding) {
    EXPECT_EQ(PadLeft("119", 5, '0'), "00119");
    EXPECT_EQ(PadRight("ab", 4, ' '), "ab  ");
    // A string longer than the width comes back whole and is never cut.
    EXPECT_EQ(PadLeft("123456", 5, '0'), "123456");
}

TEST(TextHelpers, JoinPathPutsExactlyOneSeparator) {
    struct Case {
        const char *folder, *part, *joined;
    } cases[] = {
        {R"(C:\)", R"(LANGUAGE\)", R"(C:\LANGUAGE\)"},
        {R"(C:\work)", R"(LANGUAGE\)", R"(C:\work\LANGUAGE\)"},
        {R"(C:\work\)", R"(\Data)", R"(C:\work\Data)"},
        {R"(C:\work)", R"(\Data)", R"(C:\work\Data)"},
    };
    // Whether the folder ends with the separator or the part starts with it, one separator is
    // kept. For example, "C:\work\" + "\Data" gives "C:\work\Data".
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.part, '\\'), c.joined) << c.folder << " + " << c.part;
    EXPECT_EQ(JoinPath("/", "LANGUAGE/", '/'), "/LANGUAGE/");
}

TEST(TextHelpers, MenuCaptionLosesAmpersandsAndDots) {
    EXPECT_EQ(MenuCaptionText("&Language..."), "Language");
}

TEST(TextHelpers, Bits) {
    EXPECT_EQ(BitSet(0, 7), 0x80);
    EXPECT_EQ(BitClear(0xFF, 0), 0xFE);
    EXPECT_TRUE(BitTest(0x04, 2));
    EXPECT_FALSE(BitTest(0x04, 1));
}

TEST(TextHelpers, ParseIntIsStrict) {
    EXPECT_EQ(ParseInt("00119"), 119);
    EXPECT_EQ(ParseInt("-5"), -5);
    EXPECT_EQ(ParseInt("+7"), 7);
    // Leading or trailing blanks, a trailing letter, a sign alone, an empty string and a value
    // past the int range are all refused, not partly read.
    for (const char* bad : {"", " 1", "1 ", "1a", "99999999999", "+", "-"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
}

TEST(Lines, SplitAcceptsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A final line end adds no empty line after it, and JoinLinesCrLf ends every line with CRLF.
    // The two therefore undo each other.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(JoinLinesCrLf({"a", ""}), "a\r\n\r\n");
}
