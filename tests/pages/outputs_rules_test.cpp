// The outputs page's rules without widgets: variant A functions and reserve, variant I
// events, reserve, confirmation and on-time, and the key filters.
#include "base/customer_record.h"
#include "base/texts.h"
#include "common/text.h"
#include "config/image.h"
#include "pages/output_rules.h"
#include "pages/outputs_page.h"
#include "tests/pages/page_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

using A = OutputsGridA;
using I = OutputsGridI;

// These are column indices into the variant A grid; FP, BP and MS are the first, fourth and fifth
// function columns, matching the header order checked below.
constexpr int kFp = A::kFirstFunction;     // FP
constexpr int kBp = A::kFirstFunction + 3; // BP
constexpr int kMs = A::kFirstFunction + 4; // MS

} // namespace

// The default image has seven functions assigned, so a click that would add one is refused until
// some other output gives one up. For example, row 1 is refused at 7, accepted after row 0 drops
// the count to 6, and then row 0 is refused at 7.
TEST(OutputsRulesA, EachFunctionDrivesOneOutputAndNeverMoreThanSevenAreSet) {
    // A sequence of clicks (output row, column) on the default image, each with whether
    // it changes anything and the count after it.
    struct Step {
        int row, column;
        // changes is what Click returns, and count is the kept function count after that click.
        bool changes;
        int count;
    } steps[] = {
        {1, kFp, false, 7}, // FP is on output 1
        {0, kFp, true, 6},  // cleared there
        {1, kFp, true, 7},  // now output 2 may take it
        {0, kFp, false, 7}, // and output 1 no longer
        {3, kBp, true, 6},  // output 4 gives BP up
        {3, kBp, true, 7},  // and takes it again
    };
    PageState ws(kDeviceTypeA);
    OutputsGridA grid(ws);
    // Click writes into ws.Image at once, with no Store, which is why the image fields can be
    // checked right after the loop.
    grid.Load();
    for (const auto& s : steps) {
        EXPECT_EQ(grid.Click(s.row, s.column), s.changes) << s.row << "," << s.column;
        EXPECT_EQ(ws.AssignedFunctionCount, s.count) << s.row << "," << s.column;
        // The count kept step by step must match a fresh recount of the image after every click.
        EXPECT_EQ(ws.AssignedFunctionCount, CountAssignedFunctions(ws.Image));
    }
    EXPECT_EQ(ws.Image.Uscite[1].FP, 1);
    EXPECT_EQ(ws.Image.Uscite[0].FP, 0);
}

// Here the variant A rule is called directly. The third argument picks the function, and 0 is the
// FP field set twice here.
TEST(OutputsRulesA, AStoredDuplicateCannotPushTheCountPastSeven) {
    PageState ws(kDeviceTypeA);
    ws.Image.Uscite[2].FP = 1; // FP twice, as an archive could hold it
    // The count is recounted from the image rather than capped, so the duplicate shows as eight.
    ws.AssignedFunctionCount = CountAssignedFunctions(ws.Image);
    ASSERT_EQ(ws.AssignedFunctionCount, 8);
    EXPECT_TRUE(ToggleOutputFunction(ws, 2, 0)); // clearing is always allowed
    EXPECT_EQ(ws.AssignedFunctionCount, 7);
    EXPECT_TRUE(ToggleOutputFunction(ws, 0, 0));
    EXPECT_EQ(ws.AssignedFunctionCount, 6);
    // After the two clears the count is 6, below the limit, so setting FP on output 5 is accepted
    // and brings it back to 7.
    EXPECT_TRUE(ToggleOutputFunction(ws, 4, 0));
    EXPECT_EQ(ws.AssignedFunctionCount, 7);
}

// Firmware 1.10 is needed here; under 1.00 the reserve and command columns are hidden and the
// reserve click is refused.
TEST(OutputsRulesA, ReservingClearsTheFunctionsAndRefusesNewOnesUnreservingEmptiesTheCommand) {
    PageState ws(kDeviceTypeA, "1.10");
    OutputsGridA grid(ws);
    grid.Load();
    ASSERT_TRUE(grid.CommandColumnsShown());
    ASSERT_EQ(ws.Image.Uscite[3].BP, 1);
    ASSERT_EQ(ws.Image.Uscite[3].MS, 1);

    // Typing into the command word of an output that is not reserved is refused.
    EXPECT_FALSE(grid.Cell(3, A::kCommand).Editable);
    // The key filter and the cell's Editable flag both refuse a command word on an output that is
    // not reserved.
    EXPECT_FALSE(grid.AcceptsKey(3, A::kCommand, "", 'A'));

    EXPECT_TRUE(grid.Click(3, A::kReserved));
    EXPECT_EQ(ws.Image.Uscite[3].OUTRESERV, 1);
    EXPECT_EQ(ws.Image.Uscite[3].BP, 0);
    EXPECT_EQ(ws.Image.Uscite[3].MS, 0);
    // Reserving dropped BP and MS, which were both set by default, so 7 becomes 5.
    EXPECT_EQ(ws.AssignedFunctionCount, 5);
    // While an output is reserved, its function clicks return false and leave both the image and
    // the count as they were.
    EXPECT_FALSE(grid.Click(3, kBp));
    EXPECT_FALSE(grid.Click(3, kMs));
    EXPECT_EQ(ws.AssignedFunctionCount, 5);

    EXPECT_TRUE(grid.Cell(3, A::kCommand).Editable);
    EXPECT_TRUE(grid.SetText(3, A::kCommand, "OPEN GATE"));
    // SetText only changes the cell; Messaggio is written when Store copies the cell texts into
    // the image.
    grid.Store();
    EXPECT_EQ(ws.Image.Uscite[3].Messaggio, "OPEN GATE");

    EXPECT_TRUE(grid.Click(3, A::kReserved));
    EXPECT_EQ(ws.Image.Uscite[3].OUTRESERV, 0);
    // Unreserving empties the cell text at once, so a later Store writes an empty word instead of
    // the old one.
    EXPECT_EQ(grid.Cell(3, A::kCommand).Text, "");
    grid.Store();
    EXPECT_EQ(ws.Image.Uscite[3].Messaggio, "");
    // The functions do not come back by themselves.
    EXPECT_EQ(ws.Image.Uscite[3].BP, 0);
}

// Output 1 is reserved before Load, so its command cell accepts keys. The cases show letters of
// either case, digits and space passing, and punctuation or a non-ASCII byte refused. At ten
// characters only backspace still passes.
TEST(OutputsRulesA, CommandWordKeys) {
    PageState ws(kDeviceTypeA, "1.10");
    ws.Image.Uscite[0].OUTRESERV = 1;
    OutputsGridA grid(ws);
    grid.Load();
    struct Case {
        std::string text;
        char key;
        bool accepted;
    } cases[] = {
        {"", 'A', true},
        {"", 'z', true},
        {"", '7', true},
        {"OPEN", ' ', true},
        {"OPEN", '-', false},
        {"OPEN", '\xe0', false},
        {"ABCDEFGHIJ", 'K', false}, // an 11th character
        {"ABCDEFGHIJ", ' ', false},
        {"ABCDEFGHIJ", '\b', true},
        {"ABCDEFGHI", 'J', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.AcceptsKey(0, A::kCommand, c.text, c.key), c.accepted)
            << c.text << " + " << int(c.key);
    // The polarity column takes no typed keys at all.
    EXPECT_FALSE(grid.AcceptsKey(0, A::kPolarity, "", 'A'));
}

// Columns() is read without Load, so which columns are hidden depends only on the firmware in the
// state.
TEST(OutputsRulesA, Firmware100HasNoReserveNorCommandColumns) {
    PageState ws(kDeviceTypeA, "1.00");
    OutputsGridA grid(ws);
    const auto columns = grid.Columns();
    ASSERT_EQ(columns.size(), std::size_t(A::kColumnCount));
    for (int c = 0; c < A::kColumnCount; ++c)
        EXPECT_EQ(columns[std::size_t(c)].Hidden, c >= A::kReserved) << c;
    EXPECT_FALSE(grid.Click(0, A::kReserved));
    EXPECT_EQ(ws.Image.Uscite[0].OUTRESERV, 0);
}

TEST(OutputsRulesA, PolarityTogglesAndTheCellsShowTheFlags) {
    PageState ws(kDeviceTypeA);
    OutputsGridA grid(ws);
    grid.Load();
    EXPECT_EQ(grid.Cell(0, A::kPolarity).Kind, CellKind::Polarity);
    EXPECT_EQ(grid.Cell(0, A::kPolarity).Polarity, 1);
    // Clicking the polarity cell flips the image value from 1 to 0, and the cell shows the new
    // value at once.
    EXPECT_TRUE(grid.Click(0, A::kPolarity));
    EXPECT_EQ(ws.Image.Uscite[0].Polarita, 0);
    EXPECT_EQ(grid.Cell(0, A::kPolarity).Polarity, 0);
    // Defaults: output 4 carries BP and MS.
    std::vector<int> ticked;
    // This collects every ticked function column of output 4, left to right.
    for (int c = A::kFirstFunction; c <= A::kLastFunction; ++c)
        if (grid.Cell(3, c).Checked)
            ticked.push_back(c);
    EXPECT_THAT(ticked, ElementsAre(kBp, kMs));
    std::vector<std::string> headers;
    for (const auto& c : grid.Columns())
        headers.push_back(c.Header);
    // The headers are listed for all columns, including any that are hidden.
    EXPECT_THAT(headers, ElementsAre("No.", "Polarity", "FP", "FG", "BC", "BP", "MS", "CO", "CI", "Remote",
                                     "Command"));
}

// All phone entries start with output bits 0x0F, so the change made by unreserving can be seen per
// entry.
TEST(OutputsRulesI, ReservingClearsAndGreysTheEventsUnreservingClearsTheCommandSideAndThePhoneBits) {
    PageState ws(kDeviceTypeI);
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        ws.Image.NumeriTelefonici[i].Uscite = 0x0F;
    OutputsGridI grid(ws);
    grid.Load();
    // Output 2's default event mask is 6, so the clearing below is visible.
    ASSERT_EQ(ws.Image.Uscite[1].MaskEventiKELM_I, 6);

    EXPECT_TRUE(grid.Click(1, I::kReserved));
    EXPECT_EQ(ws.Image.Uscite[1].MaskEventiKELM_I, 0);
    // While the output is reserved, each event cell is grey and its click returns false.
    for (int c = I::kFirstEvent; c <= I::kLastEvent; ++c) {
        EXPECT_TRUE(grid.Cell(1, c).Grey) << c;
        EXPECT_FALSE(grid.Click(1, c)) << c;
    }
    EXPECT_EQ(ws.Image.Uscite[1].MaskEventiKELM_I, 0);
    EXPECT_FALSE(grid.Cell(1, I::kCommand).Grey);

    EXPECT_TRUE(grid.Click(1, I::kTimed));
    EXPECT_TRUE(grid.SetText(1, I::kCommand, "GATE"));
    EXPECT_TRUE(grid.SetText(1, I::kOnTime, "30"));
    // A command word is on the page, so the list is none, SMS, call, and index 1 is stored as 1.
    // The next test shows how the list is built.
    EXPECT_TRUE(grid.Choose(1, I::kConfirm, 1));
    ASSERT_EQ(ws.Image.Uscite[1].Conferma, 1);
    grid.Store();
    // TempoOn is written only by Store, from the on-time cell text.
    ASSERT_EQ(ws.Image.Uscite[1].TempoOn, 30);

    // Unreserving resets the type, the on-time, the confirmation and the command word, and greys
    // all four of those cells.
    EXPECT_TRUE(grid.Click(1, I::kReserved));
    const Tag_Uscita& out = ws.Image.Uscite[1];
    EXPECT_EQ(out.OUTRESERV, 0);
    EXPECT_EQ(out.Tipo, 0);
    EXPECT_EQ(out.TempoOn, 0);
    EXPECT_EQ(out.Conferma, 0);
    EXPECT_EQ(out.Messaggio, "");
    EXPECT_EQ(grid.Cell(1, I::kCommand).Text, ""); // grey now, and empty when reserved again
    for (int column : {I::kCommand, I::kConfirm, I::kTimed, I::kOnTime})
        EXPECT_TRUE(grid.Cell(1, column).Grey) << column;
    // No number in use may switch output 2 any more; entries past the 95 in use keep theirs.
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        EXPECT_EQ(ws.Image.NumeriTelefonici[i].Uscite, i < 95 ? 0x0D : 0x0F) << i;
    // The Store after unreserving must not write the old cell texts back.
    grid.Store();
    EXPECT_EQ(ws.Image.Uscite[1].Messaggio, "");
    EXPECT_EQ(ws.Image.Uscite[1].TempoOn, 0);
}

// The list offered depends on the reserve and on whether a command word is on the page, and a
// choice is stored as the code of the entry chosen, not as its index.
TEST(OutputsRulesI, TheConfirmationListFollowsTheReserveAndTheCommandWord) {
    PageState ws(kDeviceTypeI);
    OutputsGridI grid(ws);
    grid.Load();
    const std::string none = ws.Text(Texts::ConfirmNone), sms = ws.Text(Texts::ConfirmSms),
                      call = ws.Text(Texts::ConfirmCall);
    // An output that is not reserved offers only "none", and choosing even that is refused.
    EXPECT_THAT(grid.Choices(0, I::kConfirm), ElementsAre(none));
    EXPECT_FALSE(grid.Cell(0, I::kConfirm).Editable);
    EXPECT_FALSE(grid.Choose(0, I::kConfirm, 0));

    grid.Click(0, I::kReserved);
    // Reserved with no command word, only none and call are offered, so index 1 is the call code,
    // 2.
    EXPECT_THAT(grid.Choices(0, I::kConfirm), ElementsAre(none, call));
    EXPECT_TRUE(grid.Choose(0, I::kConfirm, 1)); // the second of two is stored as 2
    EXPECT_EQ(ws.Image.Uscite[0].Conferma, 2);
    EXPECT_EQ(grid.Cell(0, I::kConfirm).Text, call);

    // A command word typed but not yet stored counts: it is on the page.
    grid.SetText(0, I::kCommand, "ON");
    EXPECT_THAT(grid.Choices(0, I::kConfirm), ElementsAre(none, sms, call));
    EXPECT_TRUE(grid.Choose(0, I::kConfirm, 1));
    EXPECT_EQ(ws.Image.Uscite[0].Conferma, 1);
    // Choosing the entry already stored changes nothing and returns false.
    EXPECT_FALSE(grid.Choose(0, I::kConfirm, 1));
    EXPECT_TRUE(grid.Choose(0, I::kConfirm, 0));
    EXPECT_EQ(ws.Image.Uscite[0].Conferma, 0);
}

// Conferma 7 matches no listed code. The cell still shows it, as a digit, and Store keeps it.
TEST(OutputsRulesI, AConfirmationNoTextStandsForIsShownAsItsDigitAndKept) {
    PageState ws(kDeviceTypeI);
    ws.Image.Uscite[2].OUTRESERV = 1;
    ws.Image.Uscite[2].Messaggio = "PUMP";
    ws.Image.Uscite[2].Conferma = 7; // from a download
    // The snapshot taken before Load lets the Store check catch any write at all.
    ws.Snapshot = ws.Image;
    OutputsGridI grid(ws);
    grid.Load();
    EXPECT_EQ(grid.Cell(2, I::kConfirm).Text, "7");
    EXPECT_EQ(grid.Cell(2, I::kConfirm).Kind, CellKind::Choice);
    grid.Store();
    EXPECT_EQ(ws.Image, ws.Snapshot);
    // The command word PUMP gives the three-entry list, so index 2 stores the call code, 2.
    EXPECT_TRUE(grid.Choose(2, I::kConfirm, 2));
    EXPECT_EQ(ws.Image.Uscite[2].Conferma, 2);
}

// Each case is the stored on-time OnTimeFromText returns for a text, given the reserve, the type
// and the value held before. A reserved timed output gets its text clamped to 2..254, with an
// empty text read as 2. Any other output gets 0, unless it held 255 and is not timed.
TEST(OutputsRulesI, TheOnTimeIsBroughtInto2To254ForAReservedTimedOutputAndIsOtherwiseNone) {
    struct Case {
        bool reserved, timed;
        int before; // stored when the page opened
        const char* text;
        int stored;
    } cases[] = {
        {true, true, 0, "1", 2},
        {true, true, 0, "255", 254},
        {true, true, 0, "300", 254},
        {true, true, 0, "", 2},
        {true, true, 0, "17", 17},
        {true, true, 0, "2", 2},
        {true, true, 255, "254", 254},
        {true, false, 30, "30", 0},
        {false, false, 30, "30", 0},
        {false, true, 30, "30", 0},
        // A bistable output's "none" from a download stays: 0 and 255 say the same.
        {true, false, 255, "255", 255},
        {false, false, 255, "255", 255},
    };
    for (const auto& c : cases) {
        // Each case uses a default output with only these three fields set.
        Tag_Uscita out;
        out.OUTRESERV = c.reserved;
        out.Tipo = c.timed;
        out.TempoOn = std::uint8_t(c.before);
        EXPECT_EQ(OnTimeFromText(out, c.text), c.stored)
            << c.text << " " << c.reserved << c.timed << c.before;
    }
}

// A stored "no on-time" (255) is no time to show: the cell is empty, and the value stays.
TEST(OutputsRulesI, NoOnTimeShowsAsAnEmptyCell) {
    // Output 2 is a reserved bistable output holding 255, and output 3 a reserved timed output
    // holding 30.
    PageState ws(kDeviceTypeI);
    ws.Image.Uscite[1].OUTRESERV = 1;
    ws.Image.Uscite[1].Tipo = 0;
    ws.Image.Uscite[1].TempoOn = 255;
    ws.Image.Uscite[2].OUTRESERV = 1;
    ws.Image.Uscite[2].Tipo = 1;
    ws.Image.Uscite[2].TempoOn = 30;
    ws.Snapshot = ws.Image;
    OutputsGridI grid(ws);
    grid.Load();
    EXPECT_EQ(grid.Cell(1, OutputsGridI::kOnTime).Text, "");
    EXPECT_EQ(grid.Cell(2, OutputsGridI::kOnTime).Text, "30");
    grid.Store();
    // Store leaves the empty cell's 255 as it was, as in the bistable 255 case of the previous
    // test.
    EXPECT_EQ(ws.Image, ws.Snapshot);
    EXPECT_EQ(OnTimeText(255), "");
    EXPECT_EQ(OnTimeText(2), "2");
}

TEST(OutputsRulesI, OutputFiveIsNotShownAndKeepsWhatItHolds) {
    PageState ws(kDeviceTypeI);
    Tag_Uscita& five = ws.Image.Uscite[4];
    five.Messaggio = "FIFTH";
    five.TempoOn = 9; // neither reserved nor timed: the page would write 0 for a shown one
    ws.Snapshot = ws.Image;
    OutputsGridI grid(ws);
    EXPECT_EQ(grid.RowCount(), 4);
    grid.Load();
    grid.Store();
    EXPECT_EQ(ws.Image, ws.Snapshot);
}

TEST(OutputsRulesI, EventsPolarityAndTimedClicks) {
    PageState ws(kDeviceTypeI);
    OutputsGridI grid(ws);
    grid.Load();
    // Event 8's column sets bit 0x80 on output 4's default mask of 112 (0x70), giving 0xF0.
    EXPECT_TRUE(grid.Click(3, I::kFirstEvent + 7));
    EXPECT_EQ(ws.Image.Uscite[3].MaskEventiKELM_I, 112 | 0x80);
    EXPECT_TRUE(grid.Cell(3, I::kFirstEvent + 7).Checked);
    EXPECT_TRUE(grid.Click(3, I::kPolarity));
    EXPECT_EQ(ws.Image.Uscite[3].Polarita, 0);
    // Timed only while reserved.
    EXPECT_FALSE(grid.Click(3, I::kTimed));
    EXPECT_EQ(ws.Image.Uscite[3].Tipo, 0);
    EXPECT_FALSE(grid.Click(3, I::kNumber));
    EXPECT_EQ(grid.Hint(0, I::kNumber), "");
    // The polarity and on-time hints are language texts looked up by their number; the number
    // column has none.
    EXPECT_EQ(grid.Hint(0, I::kPolarity), ws.Text(440));
    EXPECT_EQ(grid.Hint(0, I::kOnTime), ws.Text(453));
    std::vector<std::string> headers;
    for (const auto& c : grid.Columns())
        headers.push_back(c.Header);
    EXPECT_THAT(headers,
                ElementsAre("No.", "Polarity", "FP", "FG", "Event 3", "Event 4", "CI", "CO", "Event 7",
                            "Event 8", "Remote", "Command", "Confirm", "Timed", "On time"));
}

// Output 1 is reserved and timed, output 2 reserved only, and output 3 neither. The cases show a
// command word of at most eight characters with no space allowed, and an on-time of digits where a
// fourth key after "254" is refused.
TEST(OutputsRulesI, CommandWordAndOnTimeKeys) {
    PageState ws(kDeviceTypeI);
    ws.Image.Uscite[0].OUTRESERV = 1;
    ws.Image.Uscite[0].Tipo = 1;
    ws.Image.Uscite[1].OUTRESERV = 1;
    OutputsGridI grid(ws);
    grid.Load();
    struct Case {
        int row, column;
        std::string text;
        char key;
        bool accepted;
    } cases[] = {
        {0, I::kCommand, "ABCDEFG", 'H', true},   {0, I::kCommand, "ABCDEFGH", 'I', false},
        {0, I::kCommand, "AB", ' ', false},       {0, I::kCommand, "AB", '1', true},
        {0, I::kCommand, "ABCDEFGH", '\b', true}, {0, I::kOnTime, "25", '4', true},
        {0, I::kOnTime, "254", '1', false},       {0, I::kOnTime, "2", 'x', false},
        {1, I::kOnTime, "", '5', false},  // not timed
        {2, I::kCommand, "", 'A', false}, // not reserved
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.AcceptsKey(c.row, c.column, c.text, c.key), c.accepted)
            << c.row << "," << c.column << " " << c.text << " + " << c.key;
    EXPECT_TRUE(grid.Cell(0, I::kOnTime).Editable);
    EXPECT_FALSE(grid.Cell(1, I::kOnTime).Editable);
}

// SmsCodeAcceptsKey is static and needs no page. The cases show letters, digits and space
// accepted, '#' refused, and at four characters only backspace still passing.
TEST(OutputsPage, SmsCodeKeysAndItsValue) {
    struct Case {
        std::string text;
        char key;
        bool accepted;
    } cases[] = {
        {"", '1', true},    {"", 'a', true},      {"", ' ', true},
        {"12", '#', false}, {"1234", '5', false}, {"1234", '\b', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputsPage::SmsCodeAcceptsKey(c.text, c.key), c.accepted) << c.text << " + " << c.key;

    PageState ws(kDeviceTypeA);
    ws.Image.Opzioni.CodUscSms = "9876";
    OutputsPage page(ws);
    page.Load();
    // Load copies CodUscSms into the page's SmsCode, and Store writes it back.
    EXPECT_EQ(page.SmsCode, "9876");
    page.SmsCode = "12";
    page.Store();
    EXPECT_EQ(ws.Image.Opzioni.CodUscSms, "12");
}
