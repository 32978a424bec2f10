/*
 * Tests row search, copying of existing translations and auto fill from numbered lines over a
 * LanguageDocument built from plain language files. Each PlainDocument writes its origin rows, and
 * any destination rows, through the fixture and opens them; the tests then check the zero-based
 * row indices that FindRow, CopyExistingStrings or AutoFill return, and the texts left in the
 * rows.
 */
#include "lexmend/search.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <gtest/gtest.h>

namespace {
// A document of plain rows: origin and destination texts side by side.
struct PlainDocument {
    PlainDocument(const std::vector<std::string>& origin, const std::vector<std::string>& destination = {}) {
        fx.WriteLanguageFile("Origin", "Origin.txt", origin);
        if (!destination.empty())
            fx.WriteLanguageFile("Dest", "Dest.txt", destination);
        doc = OpenLanguages(fx.Folders(), "Origin", destination.empty() ? std::string() : "Dest");
    }
    LexmendFixture fx;
    LanguageDocument doc;
};

SearchOptions Options(std::string text, bool ignoreCase = true, bool wholeCell = false, bool forward = true) {
    return {std::move(text), ignoreCase, wholeCell, forward};
}

// Starts with no current row, and each hit becomes the next starting point. The loop ends only
// because FindRow returns nothing past the last match instead of wrapping around, as the backward
// case from row 0 in the Options test shows.
std::vector<std::size_t> AllHits(const LanguageDocument& doc, const SearchOptions& options) {
    std::vector<std::size_t> hits;
    std::optional<std::size_t> current;
    while (const auto found = FindRow(doc, current, options)) {
        hits.push_back(*found);
        current = found;
    }
    return hits;
}
} // namespace

TEST(LexmendSearch, EmptyTextFindsRowsWithExactlyOneTextFilled) {
    // Row 1 has only an origin and row 4 only a destination, while row 3's blank destination
    // counts as empty; rows 0 and 5 have both texts and row 2 has neither, so the hits are 1, 3
    // and 4.
    PlainDocument p({"One", "Two", "", "Four", "", "Six"}, {"Uno", "", "", "  ", "Cinque", "Sei"});
    EXPECT_EQ(AllHits(p.doc, Options("")), (std::vector<std::size_t>{1, 3, 4}));
    EXPECT_EQ(FindRow(p.doc, 4, Options("", true, false, false)), 3u);
}

TEST(LexmendSearch, TwelveAlsoStopsOnTheRowNumbers) {
    std::vector<std::string> rows(130, "text");
    PlainDocument p(rows);
    // The one-based row numbers are matched as text: numbers 12, 112 and 120 are the rows at
    // indices 11, 111 and 119.
    const auto hits = AllHits(p.doc, Options("12"));
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0] + 1, 12u);
    EXPECT_EQ(hits[1] + 1, 112u);
    EXPECT_EQ(hits[2] + 1, 120u);
    // A text holding the digits comes first.
    rows[4] = "Code 12";
    PlainDocument q(rows);
    EXPECT_EQ(FindRow(q.doc, std::nullopt, Options("12")), 4u);
    // A whole-cell search never looks at the number.
    EXPECT_EQ(AllHits(q.doc, Options("12", true, true)), (std::vector<std::size_t>{}));
}

TEST(LexmendSearch, Options) {
    PlainDocument p({"Open", "Open file", "open", "Caff\xE8", "Close"},
                    {"Apri", "Apri file", "", "", "Chiudi"});
    struct Case {
        SearchOptions options;
        std::optional<std::size_t> current;
        std::vector<std::size_t> hits; // from current onwards, in the direction
    };
    // Matching case leaves only row 2, and whole cell drops "Open file". The destination column is
    // searched too ("apri file", "chiudi"). The byte-string cases expect the ignore-case match to
    // reach their last byte, and going backward from row 0 finds nothing.
    const Case cases[] = {
        {Options("open"), std::nullopt, {0, 1, 2}},
        {Options("open", false), std::nullopt, {2}},
        {Options("Open", true, true), std::nullopt, {0, 2}},
        {Options("apri file", true, true), std::nullopt, {1}},
        {Options("CAFF\xC8"), std::nullopt, {3}},
        {Options("CAFF\xC8", false), std::nullopt, {}},
        {Options("open", true, false, false), 4u, {2, 1, 0}},
        {Options("open", true, false, false), 0u, {}},
        {Options("chiudi"), std::nullopt, {4}},
        {Options("zzz"), std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.Text);
        std::vector<std::size_t> hits;
        auto current = c.current;
        while (const auto found = FindRow(p.doc, current, c.options)) {
            hits.push_back(*found);
            current = found;
        }
        EXPECT_EQ(hits, c.hits);
    }
}

TEST(LexmendCopy, EmptyDestinationsTakeTheFirstTranslationOfTheSameOriginText) {
    PlainDocument p({"Open", "Close", "OPEN", "// note", "", "Open", "Exit", "exit", "EXIT"},
                    {"", "", "", "", "", "  ", "", "Esci", "Uscita"});
    // Only the first "Open" row has no translation at all; give one to the third row.
    p.doc.SetDestination(2, "Apri");
    const auto filled = CopyExistingStrings(p.doc);
    // Row 3's comment origin becomes its own destination and row 5's blank destination counts as
    // empty. Row 1 has no translation to take, and row 4's empty origin is left alone.
    EXPECT_EQ(filled, (std::vector<std::size_t>{0, 3, 5, 6}));
    EXPECT_EQ(p.doc.Row(0).Destination, "Apri");
    EXPECT_EQ(p.doc.Row(1).Destination, "");
    EXPECT_EQ(p.doc.Row(3).Destination, "// note");
    EXPECT_EQ(p.doc.Row(4).Destination, "");
    EXPECT_EQ(p.doc.Row(5).Destination, "Apri");
    EXPECT_EQ(p.doc.Row(6).Destination, "Esci"); // the first from the top, not the nearest
    EXPECT_EQ(p.doc.Row(8).Destination, "Uscita");
}

TEST(LexmendAuto, NumberedLinesFillEmptyRowsByNumber) {
    PlainDocument p({"Code 0002", "Two", "Three", "Four", "", "Six"}, {"", "", "Tre", "", "", ""});
    const std::vector<std::string> lines = {
        "0002 - Zwei",
        "0003 - Drei (already translated)",
        "abcde - not a number",
        "0000 - none",
        "0005 - empty origin",
        "   4 - Vier",
        "0006 -",
        "0099 - beyond the end",
    };
    // Each line's leading number is the one-based row, so "0002" fills row 1 and "   4" fills row
    // 3 despite its leading blanks. A line fills nothing when it has no number or the number zero,
    // or when it names a translated row, an empty origin or a row past the end, or when it carries
    // an empty text.
    const AutoResult result = AutoFill(p.doc, lines);
    EXPECT_EQ(result.Filled, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(p.doc.Row(0).Destination, ""); // the digits in a text do not make it row 2
    EXPECT_EQ(p.doc.Row(1).Destination, "Zwei");
    EXPECT_EQ(p.doc.Row(2).Destination, "Tre");
    EXPECT_EQ(p.doc.Row(3).Destination, "Vier");
    EXPECT_EQ(p.doc.Row(4).Destination, "");
    EXPECT_EQ(p.doc.Row(5).Destination, "");
    // LastNumber keeps the last number as it was written, even past the end; LastFound is the
    // index of the last row that existed, row 5 from "0006".
    EXPECT_EQ(result.LastNumber, "0099");
    EXPECT_EQ(result.LastFound, 5u);
}
