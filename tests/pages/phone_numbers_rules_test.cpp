// The phone numbers page's rules without widgets: the output-column runs, what each cell
// shows, the key filters and what the page writes back.
#include "base/customer_record.h"
#include "base/texts.h"
#include "common/text.h"
#include "pages/phone_numbers_page.h"
#include "tests/pages/page_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using ::testing::ElementsAre;

namespace {

using Column = PhoneNumbersPage::Column;

// Entries (1-based) whose bit of output `output` is set.
std::set<int> OutputColumn(const Tag_GlobalBuffer& image, int output) {
    // `output` is the bit index from 0, so 1 is output 2. The returned entry numbers start at 1.
    std::set<int> entries;
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        if (BitTest(image.NumeriTelefonici[i].Uscite, output))
            entries.insert(int(i) + 1);
    return entries;
}

// Only sets bits. Entries not listed keep whatever they had, and entry numbers from 1 become
// indexes from 0.
void SetOutputColumn(Tag_GlobalBuffer& image, int output, const std::set<int>& entries) {
    for (int entry : entries)
        image.NumeriTelefonici[std::size_t(entry - 1)].Uscite =
            BitSet(image.NumeriTelefonici[std::size_t(entry - 1)].Uscite, output);
}

} // namespace

// Each case gives the output 2 column before a click, the entry clicked (from 1) and the column
// after it. The rule keeps the set bits one unbroken run.
TEST(PhoneNumbersRules, AnOutputColumnStaysOneRunOfEntries) {
    struct Case {
        std::set<int> before;
        int clicked; // entry number
        std::set<int> after;
    } cases[] = {
        {{3, 4, 5}, 4, {}},                 // inside the run: the whole run goes
        {{3, 4, 5}, 5, {3, 4}},             // an end: that entry alone
        {{3, 4, 5}, 3, {4, 5}},             //
        {{3, 4, 5}, 8, {3, 4, 5, 6, 7, 8}}, // below the run: the gap is filled
        {{3, 4, 5}, 1, {1, 2, 3, 4, 5}},    // above the run
        {{1, 2}, 1, {2}},                   // the first entry is never inside
        {{94, 95}, 95, {94}},               // nor the last one in use
        {{93, 94, 95}, 94, {}},             //
        {{}, 6, {6}},                       // an empty column takes the entry alone
        {{7}, 7, {}},                       //
    };
    // A fresh PageState for each case, so no earlier click leaks into the next.
    for (const auto& c : cases) {
        PageState ws(kDeviceTypeI);
        SetOutputColumn(ws.Image, 1, c.before);
        const Tag_GlobalBuffer before = ws.Image;
        // Arguments: the image, the 95 entries in use, the output bit index and the clicked entry
        // from 0. It returns the indexes from 0 of every entry whose bit changed.
        const std::vector<int> changed = ClickOutputColumn(ws.Image, 95, 1, c.clicked - 1);
        EXPECT_EQ(OutputColumn(ws.Image, 1), c.after) << "click on " << c.clicked;
        // The other outputs' columns never move.
        for (int other : {0, 2, 3})
            EXPECT_EQ(OutputColumn(ws.Image, other), OutputColumn(before, other));
        // The changed list must match the entries that differ between before and after. For
        // example, {3,4,5} clicked on 8 must report exactly {6,7,8}.
        std::set<int> moved;
        for (int i : changed)
            moved.insert(i + 1);
        std::set<int> expectedMoved;
        for (int e = 1; e <= 95; ++e)
            if (c.before.count(e) != c.after.count(e))
                expectedMoved.insert(e);
        EXPECT_EQ(moved, expectedMoved) << "click on " << c.clicked;
    }
}

// Row 4 is entry 5, in the output 2 column. The first click sets it and reserves output 2 alone;
// the second hits a run of one and clears it, yet the reservation stays.
TEST(PhoneNumbersRules, AddingANumberReservesTheOutputAndRemovingNeverUnreservesIt) {
    PageState ws(kDeviceTypeI);
    ASSERT_EQ(ws.Image.Uscite[1].OUTRESERV, 0);
    PhoneNumbersPage page(ws);
    page.Load();
    EXPECT_TRUE(page.Click(4, Column::kOutput1 + 1));
    EXPECT_EQ(ws.Image.Uscite[1].OUTRESERV, 1);
    EXPECT_EQ(ws.Image.Uscite[0].OUTRESERV, 0);
    EXPECT_TRUE(page.Click(4, Column::kOutput1 + 1));
    EXPECT_TRUE(OutputColumn(ws.Image, 1).empty());
    EXPECT_EQ(ws.Image.Uscite[1].OUTRESERV, 1);
}

TEST(PhoneNumbersRules, VariantAShowsEightRowsWithGreyEmptyOutputCellsThatIgnoreClicks) {
    PageState ws(kDeviceTypeA);
    // Output bits and SMS masks held in the image must still show as grey, unchecked cells on a
    // variant A page.
    ws.Image.NumeriTelefonici[0].Uscite = 0x0F; // stored, but variant A has no such thing
    ws.Image.Ingressi[0].MaskSms = 0xFF;
    PhoneNumbersPage page(ws);
    page.Load();
    EXPECT_EQ(page.RowCount(), 8);
    EXPECT_EQ(page.Columns().size(), std::size_t(Column::kColumnCount));
    const Tag_GlobalBuffer before = ws.Image;
    // The loop covers the SMS mark and all four output columns of every row. Clicks on them are
    // refused, so the image stays equal.
    for (int row = 0; row < 8; ++row)
        for (int column = Column::kSmsMark; column <= Column::kOutput4; ++column) {
            const GridCell cell = page.Cell(row, column);
            EXPECT_TRUE(cell.Grey) << row << "," << column;
            EXPECT_FALSE(cell.Checked) << row << "," << column;
            EXPECT_FALSE(page.Click(row, column));
        }
    EXPECT_EQ(ws.Image, before);
    // Variant A gives the name column no hint.
    EXPECT_EQ(page.Hint(0, Column::kName), "");
}

TEST(PhoneNumbersRules, VariantIShowsTheSmsMarkOfAnyInputOnTheFirstEightRowsOnly) {
    PageState ws(kDeviceTypeI);
    // The SMS mark is the union of all inputs' masks, bit n marking entry n+1. Here 0x04 marks
    // entry 3 and 0x80 marks entry 8; 0x08 on entry 11 is output 4.
    ws.Image.Ingressi[6].MaskSms = 0x04; // the periodic SMS goes to entry 3
    ws.Image.Ingressi[0].MaskSms = 0x80; // input 1 to entry 8
    ws.Image.NumeriTelefonici[10].Uscite = 0x08;
    PhoneNumbersPage page(ws);
    page.Load();
    EXPECT_EQ(page.RowCount(), 95);
    std::vector<int> marked;
    for (int row = 0; row < 95; ++row) {
        const GridCell cell = page.Cell(row, Column::kSmsMark);
        EXPECT_EQ(cell.Kind, CellKind::InfoTick);
        // Only rows 0 to 7 can carry an SMS mark, so every later row is grey.
        EXPECT_EQ(cell.Grey, row >= 8) << row;
        if (cell.Checked)
            marked.push_back(row + 1);
    }
    EXPECT_THAT(marked, ElementsAre(3, 8));
    EXPECT_TRUE(page.Cell(10, Column::kOutput4).Checked);
    EXPECT_FALSE(page.Cell(10, Column::kOutput4).Grey);
    EXPECT_FALSE(page.Cell(10, Column::kOutput1).Checked);
    // The SMS mark is shown, not edited here.
    EXPECT_FALSE(page.Click(2, Column::kSmsMark));
    EXPECT_EQ(page.Hint(0, Column::kEntry), ws.Text(Texts::HintPhoneEntry));
    EXPECT_EQ(page.Hint(0, Column::kSmsMark), ws.Text(Texts::HintPhoneSmsMark));
    EXPECT_EQ(page.Hint(0, Column::kOutput1 + 2), ws.Text(Texts::HintPhoneOutputs));
}

TEST(PhoneNumbersRules, HeadersAndBandComeFromTheLanguage) {
    PageState ws(kDeviceTypeI);
    PhoneNumbersPage page(ws);
    const std::vector<GridColumn> columns = page.Columns();
    std::vector<std::string> headers;
    for (const auto& c : columns)
        headers.push_back(c.Header);
    EXPECT_THAT(headers, ElementsAre("No.", "Description", "Number", "SMS", "Out1", "Out2", "Out3", "Out4"));
    // One header band spans the four output columns, from the first to the last, with the
    // language's band text.
    ASSERT_EQ(page.Bands().size(), 1u);
    EXPECT_EQ(page.Bands()[0].First, Column::kOutput1);
    EXPECT_EQ(page.Bands()[0].Last, Column::kOutput4);
    EXPECT_EQ(page.Bands()[0].Text, ws.Text(Texts::BandOutputControl));
}

TEST(PhoneNumbersRules, KeyFilters) {
    PageState ws(kDeviceTypeA);
    PhoneNumbersPage page(ws);
    const std::string twenty(20, '1');
    struct Case {
        int column;
        std::string text;
        char key;
        bool accepted;
    } cases[] = {
        {Column::kName, "", 'a', true},        {Column::kName, "Casa", '-', true},
        {Column::kName, "Casa", '\xe9', true}, {Column::kName, twenty, 'x', false}, // a 21st character
        {Column::kName, twenty, '\b', true},   {Column::kNumber, "", '+', true},
        {Column::kNumber, "02", '7', true},    {Column::kNumber, "02", 'a', false},
        {Column::kNumber, "02", '-', false},   {Column::kNumber, "02", ' ', false},
        {Column::kNumber, twenty, '5', false}, {Column::kNumber, twenty, '\b', true},
        {Column::kEntry, "", '5', false},      {Column::kSmsMark, "", '5', false},
        {Column::kOutput1, "", ' ', false},
    };
    // AcceptsKey takes the row, column, current text and key. Names take any character up to 20,
    // numbers take '+' and digits up to 20, and backspace always passes. The entry, SMS and output
    // columns take no key at all: Space on an output cell is handled by the grid as a click
    // instead.
    for (const auto& c : cases)
        EXPECT_EQ(page.AcceptsKey(0, c.column, c.text, c.key), c.accepted)
            << "column " << c.column << " text \"" << c.text << "\" key " << int(c.key);
    // The prefix takes digits only, up to four; '+' is refused, and backspace always passes.
    EXPECT_TRUE(PhoneNumbersPage::PrefixAcceptsKey("003", '9'));
    EXPECT_FALSE(PhoneNumbersPage::PrefixAcceptsKey("0039", '1'));
    EXPECT_FALSE(PhoneNumbersPage::PrefixAcceptsKey("", '+'));
    EXPECT_TRUE(PhoneNumbersPage::PrefixAcceptsKey("0039", '\b'));
}

TEST(PhoneNumbersRules, DigitsToRemoveWorkFromFirmware110AndForVariantI) {
    struct Case {
        std::uint8_t type;
        const char* firmware;
        bool enabled;
    } cases[] = {
        {kDeviceTypeA, "1.00", false}, {kDeviceTypeA, "1.09", false}, {kDeviceTypeA, "1.10", true},
        {kDeviceTypeA, "1.15", true},  {kDeviceTypeI, "1.00", true},
    };
    for (const auto& c : cases) {
        PageState ws(c.type, c.firmware);
        ws.Image.Opzioni.CifreRim = 3;
        PhoneNumbersPage page(ws);
        page.Load();
        EXPECT_EQ(page.DigitsToRemoveEnabled(), c.enabled) << c.firmware;
        // A box that cannot be changed still shows what is stored.
        EXPECT_EQ(page.DigitsToRemove(), 3);
    }
}

TEST(PhoneNumbersRules, ClosingWritesTheShownEntriesAndKeepsWhatThePageCannotShow) {
    PageState ws(kDeviceTypeA);
    // Entry 9 lies past the 8 variant A rows, and 7 is outside the box's range.
    ws.Image.NumeriTelefonici[8].Numero = "0299"; // entry 9: not on a variant A page
    ws.Image.Opzioni.CifreRim = 7;                // outside the box's 0..4
    PhoneNumbersPage page(ws);
    page.Load();
    // The box shows 7 clamped to its top value of 4.
    EXPECT_EQ(page.DigitsToRemove(), 4);
    EXPECT_TRUE(page.SetText(0, Column::kName, "Home"));
    EXPECT_TRUE(page.SetText(7, Column::kNumber, "+3902"));
    // The same text again is no change, so it returns false; row 8 does not exist on an 8-row
    // page.
    EXPECT_FALSE(page.SetText(7, Column::kNumber, "+3902"));
    EXPECT_FALSE(page.SetText(8, Column::kNumber, "1")); // no such row
    page.Prefix = "0041";
    // Nothing is in the image before the page closes.
    EXPECT_NE(ws.Image.NumeriTelefonici[0].Descrizione, "Home");
    page.Store();
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Descrizione, "Home");
    EXPECT_EQ(ws.Image.NumeriTelefonici[7].Numero, "+3902");
    // The page cannot show entry 9, so its number is kept and its description reads the default
    // "Phone 09".
    EXPECT_EQ(ws.Image.NumeriTelefonici[8].Numero, "0299");
    EXPECT_EQ(ws.Image.NumeriTelefonici[8].Descrizione, "Phone 09");
    EXPECT_EQ(ws.Image.Opzioni.Prefisso, "0041");
    // The box still showed 4, but it was never set, so Store leaves the stored 7. Only after
    // SetDigitsToRemove does Store write the box's value.
    EXPECT_EQ(ws.Image.Opzioni.CifreRim, 7); // the box was not touched

    page.SetDigitsToRemove(2);
    page.Store();
    EXPECT_EQ(ws.Image.Opzioni.CifreRim, 2);
}

TEST(PhoneNumbersRules, AnUnchangedPageLeavesTheImageAsItWas) {
    for (std::uint8_t type : {kDeviceTypeA, kDeviceTypeI}) {
        PageState ws(type);
        // A 23-character number, longer than typing allows, must come through Load and Store
        // uncut. Snapshot holds the image as it was, for the comparison.
        ws.Image.NumeriTelefonici[3].Numero = "12345678901234567890123"; // longer than typing allows
        ws.Snapshot = ws.Image;
        PhoneNumbersPage page(ws);
        page.Load();
        page.Store();
        EXPECT_EQ(ws.Image, ws.Snapshot) << int(type);
    }
}
