/*
 * Checks the fixed buffer exchanged with the language dialog: MakeLanguageBuffer writes a name
 * blank-padded to 255 characters with a zero after it, and LanguageFromBuffer reads it back up to
 * the first zero, trims blanks, and gives the fallback name when nothing is left.
 */
#include "base/language_choice.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LanguageChoice, BufferHoldsTheNameBlankPaddedTo255) {
    const LanguageBuffer buffer = MakeLanguageBuffer("English");
    EXPECT_EQ(std::string(buffer.data(), 7), "English");
    EXPECT_EQ(std::strlen(buffer.data()), 255u);
    EXPECT_EQ(buffer[254], ' ');
    EXPECT_EQ(buffer[255], '\0');
    // A 300-character name is cut to 255, so the zero still sits at index 255.
    EXPECT_EQ(std::strlen(MakeLanguageBuffer(std::string(300, 'x')).data()), 255u);
}

TEST(LanguageChoice, NameIsReadUpToTheZeroWithBlanksTrimmed) {
    struct Case {
        const char* written;
        const char* expected;
    } cases[] = {
        {"Deutsch", "Deutsch"},
        {"  Italiano  ", "Italiano"},
        {"Fran\xE7"
         "ais",
         "Fran\xE7"
         "ais"},
        {"", "English"},
        {"   ", "English"},
        {"\tTab", "\tTab"},
    };
    for (const auto& c : cases) {
        LanguageBuffer buffer = MakeLanguageBuffer("English");
        // The copy includes the terminating zero, so the blank padding after it is never read.
        std::memcpy(buffer.data(), c.written, std::strlen(c.written) + 1);
        EXPECT_EQ(LanguageFromBuffer(buffer, "English"), c.expected) << c.written;
    }
}

TEST(LanguageChoice, CancelledDialogKeepsTheCurrentName) {
    const LanguageBuffer untouched = MakeLanguageBuffer("Italiano");
    EXPECT_EQ(LanguageFromBuffer(untouched, "Italiano"), "Italiano");
}
