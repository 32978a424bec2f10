// The digital communicator page's rules without widgets: the coupled rows, the stored
// account code, the code filters, the send ticks of service inputs, the default button
// and the test report.
#include "base/customer_record.h"
#include "pages/digital_communicator_page.h"
#include "pages/sms_page_i.h"
#include "tests/pages/page_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

using E = EventsGrid;

// The text a grid cell shows, by row and column.
std::string Shown(const EventsGrid& grid, int row, int column) {
    return grid.Cell(row, column).Text;
}

} // namespace

TEST(DigitalCommunicatorRules, AnEditShowsInItsPartnerRows) {
    // Each case names an edited cell and the rows its text must appear in; for example, an account
    // typed on row 10 shows on rows 8 to 13, while a code on row 12 stays on row 12 alone.
    struct Case {
        int row, column;
        std::vector<int> partners;
    } cases[] = {
        {2, E::kAccount, {2, 3}}, {3, E::kAccount, {2, 3}},   {10, E::kAccount, {8, 9, 10, 11, 12, 13}},
        {0, E::kCode, {0, 1}},    {9, E::kQualifier, {8, 9}}, {11, E::kCode, {10, 11}},
        {12, E::kCode, {12}},     {13, E::kCode, {13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(E::CoupledRows(c.row, c.column), c.partners) << c.row << "," << c.column;
        // A fresh page state for each case, so one case's edit can't show up in the next.
        PageState ws(kDeviceTypeI);
        EventsGrid grid(ws);
        grid.Load();
        EXPECT_TRUE(grid.SetText(c.row, c.column, "C"));
        // Every row is checked both ways: partner rows show the text, and all other rows don't.
        for (int row = 0; row < E::kRows; ++row) {
            const bool partner = std::find(c.partners.begin(), c.partners.end(), row) != c.partners.end();
            EXPECT_EQ(Shown(grid, row, c.column) == "C", partner)
                << c.row << "," << c.column << " row " << row;
        }
    }
}

TEST(DigitalCommunicatorRules, AccountCodesArePaddedAndZerosStoredEmpty) {
    struct Case {
        const char *typed, *stored;
    } cases[] = {{"12", "0012"},   {"0", ""},         {"", ""},      {"0000", ""},
                 {"ABCD", "ABCD"}, {"12345", "1234"}, {"0A", "000A"}};
    for (const Case& c : cases)
        EXPECT_EQ(StoredUserCode(c.typed), c.stored) << c.typed;

    PageState ws(kDeviceTypeI);
    EventsGrid grid(ws);
    grid.Load();
    // Row 2's account goes to events 2 and 3, and row 11's account goes to every event from 8 on.
    grid.SetText(2, E::kAccount, "12");
    grid.SetText(11, E::kAccount, "F1");
    grid.SetText(12, E::kCode, "5"); // fewer digits than the field: stored as typed
    grid.Store();
    EXPECT_EQ(ws.Image.ComDig.Eventi[2].CodiceUtente, "0012");
    EXPECT_EQ(ws.Image.ComDig.Eventi[3].CodiceUtente, "0012");
    for (std::size_t e = 8; e < kEvents; ++e)
        EXPECT_EQ(ws.Image.ComDig.Eventi[e].CodiceUtente, "00F1") << e;
    EXPECT_EQ(ws.Image.ComDig.Eventi[12].CodiceEvento2, "5");
    // A code nobody edited keeps what Load showed.
    EXPECT_EQ(ws.Image.ComDig.Eventi[13].CodiceEvento2, "24");
    // No account was typed for event 0, and an empty account stays empty.
    EXPECT_EQ(ws.Image.ComDig.Eventi[0].CodiceUtente, "");
}

// Rows 0 and 1 both show event 0's values, and Store then writes those values into event 1 too.
TEST(DigitalCommunicatorRules, AGroupShowsItsFirstEventAndStoresItForBoth) {
    PageState ws(kDeviceTypeI);
    auto& events = ws.Image.ComDig.Eventi;
    events[0] = {FixedText<4>("0001"), FixedText<1>("1"), FixedText<2>("30"), 0};
    events[1] = {FixedText<4>("0002"), FixedText<1>("3"), FixedText<2>("99"), 0};
    events[9].CodiceUtente = "BEEF"; // events 9..14 show event 9's account
    // Event 8's account differs from event 9's; row 13 below shows event 8's.
    events[8].CodiceUtente = "CAFE";
    EventsGrid grid(ws);
    grid.Load();
    EXPECT_EQ(Shown(grid, 1, E::kAccount), "0001");
    EXPECT_EQ(Shown(grid, 1, E::kCode), "30");
    EXPECT_EQ(Shown(grid, 13, E::kAccount), "CAFE");
    EXPECT_EQ(Shown(grid, 9, E::kCode), "51"); // events 9..14 show their own codes
    grid.Store();
    EXPECT_EQ(events[1].CodiceUtente, "0001");
    EXPECT_EQ(events[1].CodiceEvento1, "1");
    EXPECT_EQ(events[1].CodiceEvento2, "30");
    // Store writes event 8's account over event 9's.
    EXPECT_EQ(events[9].CodiceUtente, "CAFE");
}

TEST(DigitalCommunicatorRules, CodeCellsTakeUpperHexDigitsToTheirLength) {
    PageState ws(kDeviceTypeI);
    EventsGrid grid(ws);
    grid.Load();
    struct Case {
        int row, column;
        const char* text;
        char key;
        bool accepted;
    } cases[] = {
        {0, E::kAccount, "123", 'F', true},    {0, E::kAccount, "1234", '5', false}, // a fifth
        {0, E::kAccount, "", 'a', false},      {0, E::kAccount, "", 'g', false},
        {0, E::kAccount, "", 'G', false},      {0, E::kQualifier, "", '9', true},
        {0, E::kQualifier, "1", '2', false},   {0, E::kCode, "A", 'B', true},
        {0, E::kCode, "AB", 'C', false},       {0, E::kCode, "AB", '\b', true},
        {8, E::kQualifier, "", '1', false},    {8, E::kQualifier, "3", '\b', false}, // fixed
        {0, E::kEvent, "", 'A', false},        {0, E::kSend, "", '1', false},
        {0, E::kAccount, "12", '\x7f', true},  {2, E::kCode, "12", '\x7f', true}, // Delete
        {1, E::kAccount, "12", '\x7f', false}, {7, E::kCode, "12", '\x7f', false},
        {8, E::kAccount, "12", '\x7f', false}, {13, E::kCode, "12", '\x7f', false},
    };
    // Delete is taken on row 0's account and row 2's code, and refused on rows 1, 7, 8 and 13.
    for (const Case& c : cases)
        EXPECT_EQ(grid.AcceptsKey(c.row, c.column, c.text, c.key), c.accepted)
            << c.row << "," << c.column << " '" << c.text << "' + " << int(c.key);
    // Row 8's qualifier is fixed, which is why even Backspace was refused there.
    EXPECT_FALSE(grid.Cell(8, E::kQualifier).Editable);
    EXPECT_TRUE(grid.Cell(7, E::kQualifier).Editable);
}

// Phone numbers accept digits, '*', '+', ',' and Backspace; a number already 20 characters long
// refuses any more.
TEST(DigitalCommunicatorRules, CentreNumbersTakeDigitsStarPlusAndComma) {
    for (char key : {'0', '9', '*', '+', ',', '\b'})
        EXPECT_TRUE(DigitalCommunicatorPage::NumberAcceptsKey("", key)) << key;
    for (char key : {'a', '#', ' ', '-', 'P'})
        EXPECT_FALSE(DigitalCommunicatorPage::NumberAcceptsKey("", key)) << key;
    EXPECT_FALSE(DigitalCommunicatorPage::NumberAcceptsKey(std::string(20, '1'), '1'));
}

TEST(DigitalCommunicatorRules, ServiceInputsRefuseTheirSendTicks) {
    PageState ws(kDeviceTypeI);
    SmsEventsGridI sms(ws);
    sms.Load();
    // Turning on service "A" for input 2 in the SMS grid locks the send ticks of rows 2 and 3 at
    // 0, while every other row's tick turns on with one click.
    ASSERT_TRUE(sms.Click(1, SmsEventsGridI::kServiceA)); // input 2, service "A"
    EventsGrid grid(ws);
    grid.Load();
    for (int row = 0; row < E::kRows; ++row) {
        const bool refused = row == 2 || row == 3;
        // Click reports whether the tick was taken.
        EXPECT_EQ(grid.Click(row, E::kSend), !refused) << row;
        EXPECT_EQ(ws.Image.ComDig.Eventi[std::size_t(row)].Invia, refused ? 0 : 1) << row;
    }
    // A second click turns the tick back off.
    EXPECT_TRUE(grid.Click(0, E::kSend)); // and back
    EXPECT_EQ(ws.Image.ComDig.Eventi[0].Invia, 0);
    // The account column has no tick, so a click there is refused.
    EXPECT_FALSE(grid.Click(0, E::kAccount));
}

TEST(DigitalCommunicatorRules, DefaultButtonResetsEventCodesAndDiscardsUnstoredEdits) {
    PageState ws(kDeviceTypeI);
    auto& events = ws.Image.ComDig.Eventi;
    events[4] = {FixedText<4>("1111"), FixedText<1>("9"), FixedText<2>("FF"), 1};
    events[12].CodiceEvento2 = "77";
    ws.Image.ComDig.Numero2 = "0212345";
    DigitalCommunicatorPage page(ws);
    page.Load();
    page.Numbers[1] = "999";
    page.Grid().SetText(4, E::kAccount, "2222");
    // DefaultCodes reloads the numbers from the image, which discards "999", and drops row 4's
    // unstored account edit; the qualifier and code go to their defaults, and the send tick stays
    // on.
    page.DefaultCodes();
    EXPECT_EQ(page.Numbers[1], "0212345");
    EXPECT_EQ(Shown(page.Grid(), 4, E::kAccount), "1111");
    EXPECT_EQ(Shown(page.Grid(), 4, E::kQualifier), "1");
    EXPECT_EQ(Shown(page.Grid(), 4, E::kCode), "3A");
    // Event 12's code goes back to its default even though "77" was stored.
    EXPECT_EQ(Shown(page.Grid(), 12, E::kCode), "02");
    EXPECT_EQ(events[4].Invia, 1);
    page.Store();
    EXPECT_EQ(events[4].CodiceUtente, "1111");
    // Store writes the defaults into the image, including event 12's first code.
    EXPECT_EQ(events[12].CodiceEvento1, "6");
}

TEST(DigitalCommunicatorRules, TestReportGroupFollowsItsSendTickAndTheNumbersAndIntervalGoBack) {
    PageState ws(kDeviceTypeI);
    DigitalCommunicatorPage page(ws);
    page.Load();
    // The test report group starts disabled while its send tick is off, and the tick turns it on.
    EXPECT_FALSE(page.TestReportEnabled());
    page.Grid().Click(E::kTestReportRow, E::kSend);
    EXPECT_TRUE(page.TestReportEnabled());
    // The second number is empty, and the 25-character fourth number is cut to 20 on Store.
    page.Numbers = {"0212345678", "", "*31#", std::string(25, '5')};
    page.Days = "1";
    page.Hours = "2";
    page.Minutes = "3";
    page.Store();
    EXPECT_EQ(ws.Image.ComDig.Numero1, "0212345678");
    EXPECT_EQ(ws.Image.ComDig.Numero4, std::string(20, '5'));
    // The interval is stored in minutes: 1 day is 1440, 2 hours are 120, plus 3 gives 1563.
    EXPECT_EQ(ws.Image.ComDig.SegIntervallo, 1440u + 120u + 3u);
    // Load splits the minutes back, so the hours field shows "2" again.
    page.Load();
    EXPECT_EQ(page.Hours, "2");
}
