// The variant I SMS page's rules without widgets: the service uses "A" and "B", the SMS
// ticks and polarity, the text filter, the periodic SMS group and first-date lock, the
// interval, the credit check and the priority.
#include "base/customer_record.h"
#include "config/date_time.h"
#include "config/page_helpers.h"
#include "pages/periodic_start.h"
#include "pages/sms_page_i.h"
#include "tests/pages/page_state.h"

#include <gtest/gtest.h>

namespace {

using G = SmsEventsGridI;

// Every field the service rule may touch, set, on inputs 1..3 and their events.
void FillInputs(Tag_GlobalBuffer& image) {
    // Four inputs are filled, not three, so the check at the end of the first test finds a mask of
    // 0x81 on every input the click did not touch. 0x81 sets bits 0 and 7, the first and eighth
    // number ticks, as the clicks on kFirstNumber + 1 (0x02) and kFirstNumber + 7 (0x80) further
    // down show.
    for (std::size_t i = 0; i < 4; ++i) {
        image.Ingressi[i].MaskSms = 0x81;
        image.Ingressi[i].SMSAttiv = "alarm " + std::to_string(i + 1);
        image.Ingressi[i].SMSRipr = "restore " + std::to_string(i + 1);
        image.Ingressi[i].Polarita = 1;
    }
    // Every event starts with its send flag set, so any flag found at 0 afterwards was cleared by
    // the service rule.
    for (auto& event : image.ComDig.Eventi)
        event.Invia = 1;
}

} // namespace

TEST(SmsRulesI, ServiceUsesSetTheirCompanionsAndSilenceTheInput) {
    // a, b and polarity are the expected ServKELM_I_1, ServKELM_I_2 and Polarita after one click.
    // Every input starts at Polarita 1, so only "B" of input 3 expects 0.
    struct Case {
        int input;
        bool serviceB;
        std::uint8_t a, b, polarity;
    } cases[] = {
        {0, false, 1, 0, 1},                     // "A" alone
        {0, true, 1, 1, 1},                      // "B" of input 1 brings "A"
        {1, false, 1, 0, 1}, {1, true, 0, 1, 1}, // "B" of input 2 alone
        {2, false, 1, 0, 1}, {2, true, 1, 1, 0}, // "B" of input 3 brings "A" and active low
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh state, so the clicks of earlier cases do not add up.
        PageState ws(kDeviceTypeI);
        FillInputs(ws.Image);
        SmsEventsGridI grid(ws);
        grid.Load();
        // The service flags, mask and activation text are read from the image right after the
        // click, before any Store; the restore text is checked only after Store.
        EXPECT_TRUE(grid.Click(c.input, c.serviceB ? G::kServiceB : G::kServiceA));
        const Tag_Ingresso& in = ws.Image.Ingressi[std::size_t(c.input)];
        // Failure label such as "1B" for the second input's "B".
        const std::string at = std::to_string(c.input) + (c.serviceB ? "B" : "A");
        EXPECT_EQ(in.ServKELM_I_1, c.a) << at;
        EXPECT_EQ(in.ServKELM_I_2, c.b) << at;
        EXPECT_EQ(in.Polarita, c.polarity) << at;
        EXPECT_EQ(in.MaskSms, 0) << at;
        EXPECT_EQ(in.SMSAttiv, "") << at;
        EXPECT_EQ(grid.Cell(c.input, G::kActivation).Text, "") << at;
        EXPECT_FALSE(grid.Cell(c.input, G::kActivation).Editable) << at;
        grid.Store(); // the page's copies are empty too
        EXPECT_EQ(in.SMSRipr, "") << at;
        // Events come in pairs per input: for input index 2 the events with e / 2 == 2 are 4 and
        // 5, and only those must be at 0.
        for (std::size_t e = 0; e < kEvents; ++e)
            EXPECT_EQ(ws.Image.ComDig.Eventi[e].Invia, e / 2 == std::size_t(c.input) ? 0 : 1) << at << e;
        // The other inputs keep everything.
        for (int other = 0; other < 4; ++other) {
            // Only the mask is checked on the other inputs.
            if (other != c.input) {
                EXPECT_EQ(ws.Image.Ingressi[std::size_t(other)].MaskSms, 0x81) << at << other;
            }
        }
    }
}

TEST(SmsRulesI, AServiceInputRefusesTicksTextsAndItsPolarityWhileB3IsSet) {
    PageState ws(kDeviceTypeI);
    FillInputs(ws.Image);
    SmsEventsGridI grid(ws);
    grid.Load();
    // "B" of input 3 brings "A" and active low, as in the first test's table.
    ASSERT_TRUE(grid.Click(2, G::kServiceB));
    // The click is refused and the mask stays at the 0 the service wrote.
    EXPECT_FALSE(grid.Click(2, G::kFirstNumber));
    EXPECT_EQ(ws.Image.Ingressi[2].MaskSms, 0);
    // AcceptsKey takes the cell's current text and the key. Even a backspace is refused, so the
    // empty text cannot be edited at all.
    EXPECT_FALSE(grid.AcceptsKey(2, G::kActivation, "", 'x'));
    EXPECT_FALSE(grid.AcceptsKey(2, G::kRestore, "", '\b'));
    EXPECT_FALSE(grid.Click(2, G::kPolarity));
    EXPECT_EQ(ws.Image.Ingressi[2].Polarita, 0);
    // "B" off again: the input takes ticks and its polarity again ("A" stays).
    EXPECT_TRUE(grid.Click(2, G::kServiceB));
    EXPECT_TRUE(grid.Click(2, G::kPolarity));
    EXPECT_EQ(ws.Image.Ingressi[2].Polarita, 1);
    // Number ticks stay refused while "A" alone is still set.
    EXPECT_FALSE(grid.Click(2, G::kFirstNumber)); // "A" is still set
    EXPECT_TRUE(grid.Click(2, G::kServiceA));
    // The mask was cleared to 0, so the eighth number's tick leaves only bit 0x80.
    EXPECT_TRUE(grid.Click(2, G::kFirstNumber + 7));
    EXPECT_EQ(ws.Image.Ingressi[2].MaskSms, 0x80);
    // Switching the service off gives nothing back that it cleared.
    EXPECT_EQ(ws.Image.Ingressi[2].SMSAttiv, "");
    // Event 4 is input 3's first event; its send flag stays cleared.
    EXPECT_EQ(ws.Image.ComDig.Eventi[4].Invia, 0);
}

TEST(SmsRulesI, CellsThatAreNotThereChangeNothing) {
    PageState ws(kDeviceTypeI);
    SmsEventsGridI grid(ws);
    grid.Load();
    // Copied so that a single comparison of the whole image shows that none of the refused calls
    // below wrote anything.
    const Tag_GlobalBuffer before = ws.Image;
    // Polarity exists only on rows 0..3.
    for (int row = 4; row < G::kRows; ++row) {
        EXPECT_FALSE(grid.Click(row, G::kPolarity)) << row;
        EXPECT_TRUE(grid.Cell(row, G::kPolarity).Grey) << row;
    }
    // The service columns exist only on rows 0..2.
    for (int row = 3; row < G::kRows; ++row)
        for (int column : {int(G::kServiceA), int(G::kServiceB)}) {
            EXPECT_FALSE(grid.Click(row, column)) << row;
            EXPECT_TRUE(grid.Cell(row, column).Grey) << row;
        }
    // The periodic row has no restore text; both typing and SetText are refused there.
    EXPECT_TRUE(grid.Cell(G::kPeriodicRow, G::kRestore).Grey);
    EXPECT_FALSE(grid.AcceptsKey(G::kPeriodicRow, G::kRestore, "", 'a'));
    EXPECT_FALSE(grid.SetText(G::kPeriodicRow, G::kRestore, "x"));
    EXPECT_EQ(ws.Image, before);
    // The events rows do take SMS numbers and texts.
    EXPECT_TRUE(grid.Click(6, G::kFirstNumber + 1));
    EXPECT_EQ(ws.Image.Ingressi[6].MaskSms, 0x02);
}

TEST(SmsRulesI, TextsTakeAHundredCharactersAndAreStoredTrimmedAndCut) {
    PageState ws(kDeviceTypeI);
    SmsEventsGridI grid(ws);
    grid.Load();
    const std::string ninetyNine(99, 'x');
    // Ninety-nine characters plus this key make 100, which is still accepted.
    EXPECT_TRUE(grid.AcceptsKey(0, G::kActivation, ninetyNine, 'y'));
    EXPECT_FALSE(grid.AcceptsKey(0, G::kActivation, ninetyNine + "y", 'z')); // the 101st
    // Backspace stays allowed at the limit, so a full text can be shortened.
    EXPECT_TRUE(grid.AcceptsKey(0, G::kActivation, ninetyNine + "y", '\b'));
    EXPECT_TRUE(grid.AcceptsKey(5, G::kRestore, "", '[')); // no refused characters here
    // SetText skips the per-key filter. Store then trims the spaces and cuts the 150 pasted
    // characters to 100.
    EXPECT_TRUE(grid.SetText(0, G::kActivation, "  Burglary at home  "));
    EXPECT_TRUE(grid.SetText(1, G::kRestore, std::string(150, 'p'))); // pasted
    grid.Store();
    EXPECT_EQ(ws.Image.Ingressi[0].SMSAttiv, "Burglary at home");
    EXPECT_EQ(ws.Image.Ingressi[1].SMSRipr, std::string(100, 'p'));
}

TEST(SmsRulesI, HintsNameTheNumberTheWholeTextAndTheLegend) {
    PageState ws(kDeviceTypeI);
    ws.Image.NumeriTelefonici[2].Descrizione = "Guard";
    ws.Image.NumeriTelefonici[2].Numero = "112";
    ws.Image.Ingressi[1].SMSAttiv = "Door open";
    SmsEventsGridI grid(ws);
    grid.Load();
    // The number column's hint adds the phone entry of the same index as Descrizione[Numero]:
    // kFirstNumber + 2 names entry 2, "Guard[112]".
    EXPECT_EQ(grid.Hint(0, G::kFirstNumber + 2), "Click to send the SMS to this number  -  Guard[112]");
    EXPECT_EQ(ShortHint(grid.Hint(1, G::kActivation)), "Door open");
    EXPECT_EQ(LongHint(grid.Hint(1, G::kActivation)), "SMS text sent on activation, up to 100 characters");
    // A bar in the text does not cut the text short or reach into the long part.
    ASSERT_TRUE(grid.SetText(3, G::kActivation, "Door A|B open"));
    // "\xC2\xA6" is the UTF-8 broken bar that stands in for the bar. The literal is split in two
    // because "\xA6B" would be read as one hex escape.
    EXPECT_EQ(ShortHint(grid.Hint(3, G::kActivation)), "Door A\xC2\xA6"
                                                       "B open");
    EXPECT_EQ(LongHint(grid.Hint(3, G::kActivation)), "SMS text sent on activation, up to 100 characters");
    EXPECT_EQ(ShortHint(grid.Hint(2, G::kServiceB)), "Service B of input 3 (active low)");
    EXPECT_EQ(ShortHint(grid.Hint(0, G::kServiceA)), "Starts the periodic SMS");
    // Row 4 has no service cell, so its hint is empty.
    EXPECT_EQ(grid.Hint(4, G::kServiceA), "");
}

TEST(SmsRulesI, PeriodicGroupFollowsItsTextAndInput1LocksTheFirstDate) {
    PageState ws(kDeviceTypeI);
    SmsPageI page(ws);
    page.Load();
    EXPECT_FALSE(page.PeriodicGroupEnabled());
    EXPECT_FALSE(page.FirstDateLocked());
    page.Grid().SetText(G::kPeriodicRow, G::kActivation, "Still alive");
    EXPECT_TRUE(page.PeriodicGroupEnabled());
    EXPECT_FALSE(page.FirstDateLocked());
    // Clicks toggle. This sets "A" on input 1, and the next click clears it.
    page.Grid().Click(0, G::kServiceA);
    EXPECT_TRUE(page.FirstDateLocked());
    page.Grid().Click(0, G::kServiceA);
    page.Grid().Click(0, G::kServiceB); // "B" brings "A"
    EXPECT_TRUE(page.FirstDateLocked());
    page.Grid().Click(1, G::kServiceA); // another input's service does not lock it
    // Turning "B" off leaves the "A" it brought, so "A" is clicked off as well. After that input 1
    // has no service, and input 2's "A" does not lock the date.
    page.Grid().Click(0, G::kServiceB);
    page.Grid().Click(0, G::kServiceA);
    EXPECT_FALSE(page.FirstDateLocked());
    page.Grid().Click(0, G::kServiceA);
    page.Grid().SetText(G::kPeriodicRow, G::kActivation, "");
    EXPECT_FALSE(page.PeriodicGroupEnabled());
    EXPECT_FALSE(page.FirstDateLocked()); // a group that does not work locks nothing
}

// JoinInterval computes days × 1440 + hours × 60 + minutes. SplitInterval divides back and carries
// the overflow: 2 days, 3 hours and 75 minutes give 2880 + 180 + 75 = 3135, and 3135 − 2880 = 255
// minutes come back as 4 hours 15. For the second row, 997920 + 5940 + 99 = 1003959, and 1003959 −
// 697 × 1440 = 279, which is 4 hours 39.
TEST(SmsRulesI, IntervalSplitsIntoDaysHoursAndMinutesAndBack) {
    struct Case {
        const char *days, *hours, *minutes;
        std::uint32_t stored;
        IntervalBoxes shown;
    } cases[] = {
        {"2", "3", "75", 3135, {2, 4, 15}},
        {"693", "99", "99", 1003959, {697, 4, 39}}, // the boxes' largest: seven digits
        {"693", "23", "59", 999359, {693, 23, 59}}, // still six
        {"", "", "", 0, {0, 0, 0}},                 // empty boxes count 0
        {" 1 ", "x", "0", 1440, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::uint32_t minutes = JoinInterval(c.days, c.hours, c.minutes);
        EXPECT_EQ(minutes, c.stored) << c.days << "/" << c.hours << "/" << c.minutes;
        EXPECT_EQ(SplitInterval(minutes), c.shown) << c.stored;
    }
    // The boxes' clamps.
    struct Clamp {
        const char* text;
        int min, max, value;
        bool replaced;
    } clamps[] = {{"694", 0, kIntervalDaysMax, 693, true},
                  {"100", 0, kIntervalHoursMax, 99, true},
                  {"99", 0, kIntervalMinutesMax, 99, false},
                  {"", 0, kIntervalDaysMax, 0, true},
                  {"0", SmsPageI::kCreditMin, 99, 1, true},
                  {"150", 1, SmsPageI::kCreditMax, 99, true},
                  {"42", 1, 99, 42, false}};
    for (const Clamp& c : clamps) {
        // The clamp rows show the ranges: days 0..693, hours up to 99, credit 1..99. An empty box
        // is replaced by the minimum, and replaced is set whenever the box text must be rewritten.
        const ClampedEdit clamped = ClampEditText(c.text, false, c.min, c.max);
        EXPECT_EQ(clamped.value, c.value) << c.text;
        EXPECT_EQ(clamped.replaced, c.replaced) << c.text;
    }
}

TEST(SmsRulesI, PeriodicStartCreditAndPriorityGoBackAsEdited) {
    PageState ws(kDeviceTypeI);
    ws.Image.Opzioni.SMSDataPrimo = EncodeDateTime({2026, 5, 4, 10, 20, 30, 0});
    ws.Image.Opzioni.SMSOraPrimo = EncodeDateTime({2026, 5, 4, 10, 20, 30, 0});
    SmsPageI page(ws);
    page.Load();
    // Looked at only: the moments and the interval come back as they were.
    const Tag_Opzioni before = ws.Image.Opzioni;
    page.Store();
    EXPECT_EQ(ws.Image.Opzioni.SMSDataPrimo, before.SMSDataPrimo);
    EXPECT_EQ(ws.Image.Opzioni.SMSOraPrimo, before.SMSOraPrimo);
    EXPECT_EQ(ws.Image.Opzioni.SMSIntervallo, before.SMSIntervallo);

    SetDatePart(page.FirstDate, 2027, 2, 28);
    SetHourMinute(page.FirstTime, 7, 5);
    page.Days = "1";
    page.Hours = "0";
    page.Minutes = "30";
    page.HighPriority = true;
    page.Store();
    const DateTimeParts date = DecodeDateTime(ws.Image.Opzioni.SMSDataPrimo);
    const DateTimeParts time = DecodeDateTime(ws.Image.Opzioni.SMSOraPrimo);
    // Only the date part of the date field and the hour and minute of the time field are checked.
    EXPECT_EQ((DateTimeParts{date.Year, date.Month, date.Day}), (DateTimeParts{2027, 2, 28}));
    EXPECT_EQ(time.Hour, 7);
    EXPECT_EQ(time.Minute, 5);
    // 1 × 1440 + 0 × 60 + 30 = 1470.
    EXPECT_EQ(ws.Image.Opzioni.SMSIntervallo, 1470u);
    EXPECT_EQ(ws.Image.Opzioni.Priorita, 1);

    struct Credit {
        bool on;
        const char* box;
        std::uint8_t active, stored;
    } credits[] = {{false, "42", 0, 0}, {true, "", 1, 1}, {true, "42", 1, 42}, {true, "250", 1, 250}};
    for (const Credit& c : credits) {
        page.CreditCheck = c.on;
        page.Credit = c.box;
        page.Store();
        EXPECT_EQ(ws.Image.Opzioni.ControlloCreditoAttivo, c.active) << c.box;
        EXPECT_EQ(ws.Image.Opzioni.ControlloCredito, c.stored) << c.on << c.box;
    }
    // Shown again: the box holds the value only while the check is on.
    page.Load();
    EXPECT_TRUE(page.CreditCheck);
    EXPECT_EQ(page.Credit, "250");
    ws.Image.Opzioni.ControlloCreditoAttivo = 0;
    page.Load();
    // With the check off, Load leaves the box empty.
    EXPECT_EQ(page.Credit, "");
}
