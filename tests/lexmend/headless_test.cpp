/*
 * Runs Headless over the fixture's language set and checks the RunResult's status, out and err.
 * Report mode prints fixed lines of counts, listing each cut text by row and tag. Products limits
 * which product-owned files are read. SaveAs writes a destination set over an existing one. Bad
 * names and unknown languages end with status 2 and leave no folder behind.
 */
#include "lexmend/headless.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(LexmendHeadless, ReportCountsRowsEmptyTextsAndLongLcdTexts) {
    LexmendFixture fx;
    fx.WriteLanguageFile("Italiano", "Italiano_1.10.lcd2", {"L16Menu it", "R08Troppo lungo"});
    HeadlessOptions o;
    o.Origin = "English";
    o.Destination = "ITALIANO";
    o.Report = true;
    // With products 1, 3, 21 and 23 on, the set has 21 rows.
    o.Products = std::vector<int>{1, 3, 21, 23};
    const RunResult run = Headless(o, fx.Root());
    EXPECT_EQ(run.status, 0) << run.err;
    // Row 16 is tagged R08. "Troppo lungo" has 12 characters, more than its width of 8, so it is
    // counted once as cut.
    EXPECT_EQ(run.out, "Rows: 21\n"
                       "Empty destination texts: 3\n"
                       "Texts the save cuts: 1\n"
                       "  row 16 (R08): Troppo lungo\n"
                       "Texts longer than their display, kept whole by the save: 0\n"
                       "Texts whose accelerator, placeholders or special characters differ: 0\n");
}

TEST(LexmendHeadless, ProductsLimitTheFilesTaken) {
    LexmendFixture fx;
    HeadlessOptions o;
    o.Origin = "English";
    o.Report = true;
    o.Products = std::vector<int>{21};
    // Product 21 alone gives 11 rows.
    EXPECT_EQ(Headless(o, fx.Root()).out.substr(0, 9), "Rows: 11\n");
    // With no option every installed product is on: here none is, so only files no product owns.
    o.Products.reset();
    EXPECT_EQ(Headless(o, fx.Root()).out.substr(0, 8), "Rows: 2\n");
}

TEST(LexmendHeadless, SaveAsWritesTheSetAndReplacesAnExistingOne) {
    LexmendFixture fx;
    HeadlessOptions o;
    o.Origin = "English";
    o.Destination = "Italiano";
    o.SaveAs = "Deutsch";
    o.Products = std::vector<int>{1, 3, 21, 23};
    fx.WriteLanguageFile("Deutsch", "Deutsch.ln3", {"00001=old"});
    const RunResult run = Headless(o, fx.Root());
    EXPECT_EQ(run.status, 0) << run.err;
    // The old one-line Deutsch.ln3 is replaced, and its line for key 00002 now holds Italiano's
    // text.
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch.ln3")[1], "00002=Apri");
    // The K8 lcd1 file is written too, with 5 lines.
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch_K8_1.00.lcd1").size(), 5u);
}

TEST(LexmendHeadless, HostileNamesAndUnknownLanguagesAreRefused) {
    LexmendFixture fx;
    for (const char* name : {"../Escaped", "..", "a/b", "C:\\x"}) {
        HeadlessOptions o;
        o.Origin = "English";
        o.SaveAs = name;
        const RunResult run = Headless(o, fx.Root());
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("Invalid Name"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(fx.Path("Escaped")));
    EXPECT_FALSE(std::filesystem::exists(fx.Path("LANGUAGE/a")));
    HeadlessOptions unknown;
    unknown.Origin = "../LANGUAGE/English";
    // A path in the origin name is refused like an unknown language, with status 2.
    EXPECT_EQ(Headless(unknown, fx.Root()).status, 2);
    unknown.Origin = "Klingon";
    EXPECT_EQ(Headless(unknown, fx.Root()).status, 2);
}
