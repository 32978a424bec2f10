/*
 * Table-driven checks of the page helpers: integer parsing with a fallback and a range, clamping
 * of edit texts, lookup of a text in a list, and removal of line breaks.
 */
#include "config/page_helpers.h"

#include <gtest/gtest.h>

TEST(PageHelpers, ParseIntClamped) {
    struct Case {
        const char* text;
        int fallback, min, max, expected;
    } cases[] = {
        {" 7 ", 2, 0, 4, 4},  // blanks stripped, clamped to max
        {"abc", 2, 0, 4, 2},  // not a number: the default
        {"2", 2, 3, 4, 2},    // equal to the default: returned unclamped
        {"-5", 1, 1, 255, 1}, // below min
        {"300", 2, 2, 254, 254}, {"1", 2, 2, 254, 2}, {"", 1, 1, 255, 1}, {"42", 1, 1, 99, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntClamped(c.text, c.fallback, c.min, c.max), c.expected) << '"' << c.text << '"';
}

TEST(PageHelpers, ClampEditText) {
    struct Case {
        const char* text;
        bool masked;
        int min, max, value;
        bool replaced;
    } cases[] = {
        {"700", false, 0, 693, 693, true}, {"12", false, 0, 99, 12, false}, {"", false, 0, 99, 0, true},
        {"", false, 1, 99, 1, true},       {"x", false, 1, 99, 1, true},    {" 5 ", true, 0, 99, 5, false},
        {" 5 ", false, 0, 99, 0, true},    {"-1", false, -1, 9, -1, false},
    };
    // Unmasked, " 5 " counts as no number and gives min with replaced set; masked, it reads as 5
    // and is kept as typed.
    for (const auto& c : cases) {
        const auto r = ClampEditText(c.text, c.masked, c.min, c.max);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.replaced, c.replaced) << '"' << c.text << '"';
    }
}

// With 3 as the third argument "1.10" finds "1.1x"; with 0, "Fir" misses "Fire" and the first of
// two equal names wins; the last argument turns a miss into index 0.
TEST(PageHelpers, IndexOfText) {
    const std::vector<std::string> firmware = {"1.0x", "1.1x"};
    EXPECT_EQ(IndexOfText(firmware, "1.10", 3, false), 1);
    EXPECT_EQ(IndexOfText(firmware, "2.00", 3, false), -1);
    EXPECT_EQ(IndexOfText(firmware, "2.00", 3, true), 0);
    const std::vector<std::string> names = {"Alarm", "Fire", "Alarm"};
    EXPECT_EQ(IndexOfText(names, "Alarm", 0, false), 0);
    EXPECT_EQ(IndexOfText(names, "Fir", 0, false), -1);
    EXPECT_EQ(IndexOfText({}, "x", 0, true), 0);
}

TEST(PageHelpers, StripLineBreaks) {
    EXPECT_EQ(StripLineBreaks("a\r\nb\rc\n"), "abc");
    EXPECT_EQ(StripLineBreaks(" \t "), " \t ");
}
