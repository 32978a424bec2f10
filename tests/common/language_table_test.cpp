/*
 * Tests LanguageTable, which maps lines of the form "NNNNN=text" to texts by their number. Text(n)
 * looks up the key n padded to five digits and returns everything after the first '='. Lines with
 * other keys are kept but never match, and any number with no line gives an empty text.
 */
#include "common/language_table.h"

#include <gtest/gtest.h>

namespace {
// Builds a table from lines that are already split, through Assign.
LanguageTable Table(std::vector<std::string> lines) {
    LanguageTable t;
    t.Assign(std::move(lines));
    return t;
}
} // namespace

TEST(LangText, FindsFiveDigitKeysWhateverTheOrder) {
    const auto t = Table({"00119=Port not available", "00001=File"});
    EXPECT_EQ(t.Text(1), "File");
    EXPECT_EQ(t.Text(119), "Port not available");
    EXPECT_EQ(t.Text(2), "");
}

TEST(LangText, TextRunsFromTheFirstEqualsSign) {
    const auto t = Table({"00005=a=b", "00006= leading blank", "00007="});
    EXPECT_EQ(t.Text(5), "a=b");
    EXPECT_EQ(t.Text(6), " leading blank");
    EXPECT_EQ(t.Text(7), "");
}

TEST(LangText, KeysOfOtherWidthsOrWithBlanksAreNotFound) {
    // "119", " 00121" and "00200 " differ from the padded keys, so 119, 121 and 200 find nothing.
    const auto t = Table({"00001=File", "119=x", " 00121=z", "00200 =w", "00500=v"});
    EXPECT_EQ(t.Text(119), "");
    EXPECT_EQ(t.Text(121), "");
    EXPECT_EQ(t.Text(200), "");
    EXPECT_EQ(t.Text(1), "File");
}

// A short key is parked, not found, and takes no other line's text with it: every
// five-digit line after it in sort order keeps its text.
TEST(LangText, AShortKeyCostsNoOtherLineItsText) {
    // "119=x" is not found, and the five-digit lines that sort after it still give their own
    // texts.
    const auto t = Table({"00001=File", "119=x", "00120=y", "00122=w", "00232=u", "00300=v"});
    EXPECT_EQ(t.Text(1), "File");
    EXPECT_EQ(t.Text(119), "");
    EXPECT_EQ(t.Text(120), "y");
    EXPECT_EQ(t.Text(122), "w");
    EXPECT_EQ(t.Text(232), "u");
    EXPECT_EQ(t.Text(300), "v");
}

TEST(LangText, NumbersPastFiveDigitsAreFoundByTheirOwnKey) {
    // Numbers of six digits or more need no padding, so 100000 matches "100000". The line
    // "0100000" does not match it.
    const auto t = Table({"100000=big", "00001=one", "0100000=padded"});
    EXPECT_EQ(t.Text(100000), "big");
    EXPECT_EQ(t.Text(1), "one");
}

TEST(LangText, CommentsAndBlankLinesChangeNothing) {
    const std::vector<std::string> clean = {"00002=Two", "00010=Ten", "00003=Three"};
    const std::vector<std::string> noisy = {"; a comment", "",          "00002=Two",  "# another",
                                            "00010=Ten",   "[Section]", "00000=zero", "abc=def",
                                            "00003=Three", "   "};
    const auto a = Table(clean), b = Table(noisy);
    for (int n : {1, 2, 3, 10})
        EXPECT_EQ(a.Text(n), b.Text(n)) << n;
    // "00000=zero" is present, yet Text(0) is empty.
    EXPECT_EQ(b.Text(0), "");
}

TEST(LangText, DuplicateNumbersGiveTheLineThatSortsFirst) {
    // "Apple" comes first because upper-case letters sort before lower-case ones in byte order.
    const auto t = Table({"00009=zebra", "00009=Apple", "00009=mango"});
    EXPECT_EQ(t.Text(9), "Apple");
}

TEST(LangText, ReadsAllLineEnds) {
    LanguageTable t;
    // AssignText splits on CRLF, LF and a lone CR. The last line counts even without a line end.
    t.AssignText("00001=One\r\n00002=Two\n00003=Three\r00004=Four");
    EXPECT_EQ(t.Text(1), "One");
    EXPECT_EQ(t.Text(3), "Three");
    EXPECT_EQ(t.Text(4), "Four");
}

TEST(LangText, EmptyTableGivesEmptyTexts) {
    LanguageTable t;
    EXPECT_EQ(t.Text(1), "");
}
