/*
 * Tests NearestWord, which maps a mistyped command to the command it is within a small edit
 * distance of, or to the only command it begins. A word far from every command, or an empty one,
 * gives an empty result. EditDistance counts a swap of two neighbouring letters as a single edit.
 */
#include "common/nearest_word.h"

#include <gtest/gtest.h>

TEST(NearestWord, ASlipOfTheKeysFindsTheWordMeantAndAnotherWordFindsNothing) {
    const std::vector<std::string> commands = {"lang",   "settings", "download", "upload",    "identify",
                                               "status", "calls",    "remote",   "customers", "records"};
    struct Case {
        const char* typed;
        const char* meant;
    };
    const Case cases[] = {
        {"downlaod", "download"}, // two letters swapped
        {"dowload", "download"},  // one left out
        {"statsu", "status"},
        {"recods", "records"},
        {"lnag", "lang"},
        {"setings", "settings"},
        {"custmoers", "customers"},
        {"cust", "customers"}, // the only command it begins
        {"help", ""},          // another word entirely
        {"xyz", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NearestWord(c.typed, commands), c.meant);
    }
}

TEST(NearestWord, EditDistanceCountsASwapAsOneEdit) {
    // Swapping two neighbours costs 1 here, where plain insert, delete and replace would need 2.
    EXPECT_EQ(EditDistance("downlaod", "download"), 1u);
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    // Two replacements (k→s, e→i) and one insertion (g) make 3.
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(EditDistance("same", "same"), 0u);
}
