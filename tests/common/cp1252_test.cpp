/*
 * Tests conversion between Windows-1252 bytes and UTF-8. Bytes 1 to 255 survive the round trip,
 * the 0x80 range maps to its Windows characters, and UTF-8 that cannot be mapped, or is malformed,
 * becomes '?'.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheWindowsRange) {
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Cp1252ToUtf8("\xE8"), "\xC3\xA8");     // e grave
    EXPECT_EQ(Utf8ToCp1252("\xE2\x80\x9C"), "\x93"); // left double quote
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                       // a CJK character
    // A lead byte whose continuation is missing gives a single '?'.
    EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?"); // cut sequence
    EXPECT_FALSE(FitsCp1252("\xE4\xB8\xAD"));
    EXPECT_TRUE(FitsCp1252("caf\xC3\xA9"));
}
