// The variant A voice dialer and SMS pages' rules without widgets: the service, gateway
// and call-switch rules with their firmware condition, the drop-downs' choices, the key
// filters, and what the pages take from and give back to the image.
#include "base/customer_record.h"
#include "config/image.h"
#include "pages/sms_page_a.h"
#include "pages/sms_rules_a.h"
#include "pages/voice_dialer_page.h"
#include "tests/pages/page_state.h"

#include <gtest/gtest.h>

namespace {

using Sms = SmsInputsGridA;
using Voice = VoiceInputsGrid;

// An input that calls, sends and plays something, so the rules have something to clear.
void FillInput(Tag_GlobalBuffer& image, int input) {
    Tag_Ingresso& in = image.Ingressi[std::size_t(input)];
    in.MaskTel = 0x0C;
    in.MaskSms = 0x30;
    in.Messaggio = 5;
    in.SmsA = 2;
    in.SmsR = 7;
}

bool Cleared(const Tag_Ingresso& in) {
    return in.MaskTel == 0 && in.MaskSms == 0 && in.Messaggio == 0 && in.SmsA == 0 && in.SmsR == 0;
}

} // namespace

TEST(InputRulesA, TheServiceRuleTogglesFromFirmware110AndClearsWhatAServiceInputCannotDo) {
    struct Case {
        const char* firmware;
        int input;
        std::uint8_t serv;     // before the click
        std::uint8_t wantServ; // after it
        bool cleared;          // the input's calls, SMS and messages
    } cases[] = {
        {"1.10", 1, 0, 1, true},  {"1.10", 1, 1, 0, false}, {"1.19", 3, 0, 1, true},
        {"1.00", 1, 0, 0, false}, {"1.09", 2, 1, 0, false}, // an archive's flag goes on a click
    };
    for (const Case& c : cases) {
        PageState ws(kDeviceTypeA, c.firmware);
        FillInput(ws.Image, c.input);
        ws.Image.Ingressi[std::size_t(c.input)].Serv = c.serv;
        const Tag_GlobalBuffer before = ws.Image;
        ApplyServiceRule(ws, c.input);
        const Tag_Ingresso& in = ws.Image.Ingressi[std::size_t(c.input)];
        EXPECT_EQ(in.Serv, c.wantServ) << c.firmware << " input " << c.input;
        EXPECT_EQ(Cleared(in), c.cleared) << c.firmware << " input " << c.input;
        if (!c.cleared) {
            Tag_GlobalBuffer expected = before;
            expected.Ingressi[std::size_t(c.input)].Serv = c.wantServ;
            EXPECT_EQ(ws.Image, expected) << c.firmware << " input " << c.input;
        }
    }
    // A service input 4 is neither the GSM line nor the call switch.
    PageState ws(kDeviceTypeA, "1.10");
    ws.Image.Opzioni.UsaGsm = 1;
    ApplyServiceRule(ws, 3);
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 0);
    ws.Image.Ingressi[3].Serv = 0;
    ws.Image.Opzioni.CommutaChiama = 1;
    ApplyServiceRule(ws, 3);
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 0);
    // Other inputs leave input 4's options alone.
    ws.Image.Opzioni.UsaGsm = 1;
    ApplyServiceRule(ws, 0);
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 1);
}

TEST(InputRulesA, GatewayAndCallSwitchClicksFollowEachOtherOnInput4) {
    PageState ws(kDeviceTypeA, "1.10");
    FillInput(ws.Image, 3);
    ws.Image.Ingressi[3].Serv = 1;
    FillInput(ws.Image, 2);
    const Tag_Ingresso input3 = ws.Image.Ingressi[2];

    // Call switch on: input 4 calls number 1 with message 1 and sends nothing.
    ASSERT_TRUE(ClickCallSwitch(ws));
    const Tag_Ingresso& in4 = ws.Image.Ingressi[3];
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 1);
    EXPECT_EQ(in4.MaskTel, 0x01);
    EXPECT_EQ(in4.Messaggio, 0);
    EXPECT_EQ(in4.MaskSms | in4.SmsA | in4.SmsR | in4.Serv, 0);
    // Off again: no one to call.
    ASSERT_TRUE(ClickCallSwitch(ws));
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 0);
    EXPECT_EQ(in4.MaskTel, 0);
    // On, then the GSM line: the switch goes, and with it the call to number 1.
    ClickCallSwitch(ws);
    ASSERT_TRUE(ClickGateway(ws));
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 1);
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 0);
    EXPECT_TRUE(Cleared(in4));
    // The call switch takes over from the GSM line.
    ClickCallSwitch(ws);
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 0);
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 1);
    // No other input is touched.
    EXPECT_EQ(ws.Image.Ingressi[2], input3);
}

TEST(InputRulesA, BeforeFirmware110TheOptionsAreClearedAndTheirClicksChangeNothing) {
    PageState ws(kDeviceTypeA, "1.00");
    ws.Image.Opzioni.UsaGsm = 1; // as an archive could hold it
    FillInput(ws.Image, 3);
    const Tag_Ingresso in4 = ws.Image.Ingressi[3];
    ApplyGatewayRule(ws);
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 0);
    EXPECT_EQ(ws.Image.Ingressi[3], in4); // only the flag goes
    ws.Image.Opzioni.CommutaChiama = 1;
    ApplyCallSwitchRule(ws);
    EXPECT_EQ(ws.Image.Opzioni.CommutaChiama, 0);
    const Tag_GlobalBuffer before = ws.Image;
    EXPECT_FALSE(ClickGateway(ws));
    EXPECT_FALSE(ClickCallSwitch(ws));
    EXPECT_EQ(ws.Image, before);
}

TEST(InputRulesA, LocksOfTheTicksAndTheDropDowns) {
    struct Case {
        int input;
        std::uint8_t serv, usaGsm, commuta;
        bool ticks, sms, voice; // locked
    } cases[] =
        {
            {0, 0, 0, 0, false, false, false}, {1, 1, 0, 0, true, false, true},
            {3, 0, 1, 0, true, true, true},    {3, 0, 0, 1, true, false, false},
            {2, 0, 1, 0, false, false, false}, // the GSM line is input 4's only
        };
    for (const Case& c : cases) {
        PageState ws(kDeviceTypeA);
        ws.Image.Ingressi[std::size_t(c.input)].Serv = c.serv;
        ws.Image.Opzioni.UsaGsm = c.usaGsm;
        ws.Image.Opzioni.CommutaChiama = c.commuta;
        EXPECT_EQ(PhoneTicksLocked(ws.Image, c.input), c.ticks) << c.input;
        EXPECT_EQ(SmsChoiceLocked(ws.Image, c.input), c.sms) << c.input;
        EXPECT_EQ(VoiceChoiceLocked(ws.Image, c.input), c.voice) << c.input;
    }
}

TEST(InputRulesA, ChoicesStoreTheFirstItemOfThatNameAndShowItemZeroForAnIndexOutside) {
    const std::vector<std::string> items = {"Alarm", "Fire", "Alarm", "Gas"};
    EXPECT_EQ(StoredChoice(2, items), 0);
    EXPECT_EQ(StoredChoice(3, items), 3);
    EXPECT_EQ(StoredChoice(4, items), -1);
    EXPECT_EQ(ShownChoice(3, items), 3);
    EXPECT_EQ(ShownChoice(9, items), 0);

    PageState ws(kDeviceTypeA);
    const std::vector<std::string> sms = SmsChoicesA(ws);
    ASSERT_EQ(sms.size(), 9u);
    EXPECT_EQ(sms[0], ws.Image.SmsS[0].Descrizione);
    EXPECT_EQ(sms[0], "None");
    EXPECT_EQ(sms[8], "SMS8");
}

TEST(SmsPageRulesA, TheTextsTakeTheirKeysAndAreCutAndTrimmedWhenStored) {
    struct Case {
        char key;
        bool accepted;
    } keys[] = {{'A', true},  {'z', true},     {' ', true},   {'0', true},  {'@', true},
                {'[', false}, {'\\', false},   {'`', false},  {'_', false}, {'{', false},
                {'~', false}, {'\xe9', false}, {'\t', false}, {'\b', true}};
    PageState ws(kDeviceTypeA);
    SmsPageA page(ws);
    page.Load();
    SmsTextsGridA& texts = page.TextsGrid();
    for (const Case& c : keys)
        EXPECT_EQ(texts.AcceptsKey(0, SmsTextsGridA::kText, "abc", c.key), c.accepted) << int(c.key);
    EXPECT_FALSE(texts.AcceptsKey(0, SmsTextsGridA::kNumber, "", '1'));
    const std::string full(120, 'x');
    EXPECT_FALSE(texts.AcceptsKey(0, SmsTextsGridA::kText, full, 'y'));
    EXPECT_TRUE(texts.AcceptsKey(0, SmsTextsGridA::kText, full.substr(1), 'y'));
    EXPECT_TRUE(texts.AcceptsKey(0, SmsTextsGridA::kText, full, '\b'));

    EXPECT_TRUE(texts.SetText(0, SmsTextsGridA::kText, "   Burglary at home  "));
    EXPECT_TRUE(texts.SetText(1, SmsTextsGridA::kText, std::string(130, 'p'))); // pasted
    EXPECT_EQ(texts.Cell(1, SmsTextsGridA::kText).Text.size(), 120u);
    ws.Image.SmsS[3].Descrizione = std::string(119, 'q') + "  rest"; // from an archive
    page.Load();
    EXPECT_TRUE(texts.SetText(0, SmsTextsGridA::kText, "   Burglary at home  "));
    page.Store();
    EXPECT_EQ(ws.Image.SmsS[1].Descrizione, "Burglary at home");
    EXPECT_EQ(ws.Image.SmsS[3].Descrizione, std::string(119, 'q')); // cut at 120, then trimmed
    EXPECT_EQ(ws.Image.SmsS[0].Descrizione, "None");                // entry 0 is not on the page
}

TEST(SmsPageRulesA, TheInputsGridAsTheClicksAndTheFirmwareLeaveIt) {
    PageState ws(kDeviceTypeA, "1.10");
    SmsPageA page(ws);
    page.Load();
    Sms& grid = page.InputsGrid();
    ASSERT_EQ(int(grid.Columns().size()), Sms::kColumnCount);
    ASSERT_EQ(grid.Bands().size(), 3u);

    // Ticks of number 3 on input 1, polarity of input 2.
    EXPECT_TRUE(grid.Click(0, Sms::kFirstPhone + 2));
    EXPECT_EQ(ws.Image.Ingressi[0].MaskSms, 0x04);
    EXPECT_TRUE(grid.Cell(0, Sms::kFirstPhone + 2).Checked);
    EXPECT_TRUE(grid.Click(1, Sms::kPolarity));
    EXPECT_EQ(ws.Image.Ingressi[1].Polarita, 0);
    // The gateway and switch cells exist on input 4 only.
    EXPECT_TRUE(grid.Cell(0, Sms::kGateway).Grey);
    EXPECT_FALSE(grid.Click(0, Sms::kGateway));
    // Input 4 as the GSM line: its SMS ticks go grey and refuse, its drop-downs too.
    EXPECT_TRUE(grid.Click(3, Sms::kGateway));
    EXPECT_TRUE(grid.Cell(3, Sms::kGateway).Checked);
    for (int c = Sms::kFirstPhone; c <= Sms::kLastPhone; ++c)
        EXPECT_TRUE(grid.Cell(3, c).Grey) << c;
    EXPECT_FALSE(grid.Click(3, Sms::kFirstPhone));
    EXPECT_FALSE(grid.Cell(3, Sms::kActivation).Editable);
    EXPECT_FALSE(grid.Choose(3, Sms::kActivation, 4));
    // A service input refuses the ticks but its drop-downs still store a choice.
    EXPECT_TRUE(grid.Click(1, Sms::kService));
    EXPECT_FALSE(grid.Click(1, Sms::kFirstPhone));
    EXPECT_TRUE(grid.Choose(1, Sms::kRestore, 5));
    EXPECT_EQ(ws.Image.Ingressi[1].SmsR, 5);
    EXPECT_EQ(grid.Cell(1, Sms::kRestore).Text, "SMS5");
    // A stored index outside the list shows item 0 and is kept until a real choice.
    ws.Image.Ingressi[2].SmsA = 12;
    ws.Image.Ingressi[2].SmsR = 3;
    EXPECT_EQ(grid.Cell(2, Sms::kActivation).Text, "None");
    EXPECT_EQ(grid.Cell(2, Sms::kRestore).Text, "SMS3");
    EXPECT_FALSE(grid.Choose(2, Sms::kActivation, 0));
    EXPECT_EQ(ws.Image.Ingressi[2].SmsA, 12);
    EXPECT_TRUE(grid.Choose(2, Sms::kActivation, 1));
    EXPECT_EQ(ws.Image.Ingressi[2].SmsA, 1);
    // The header of a number's column names it.
    ws.Image.NumeriTelefonici[1].Descrizione = "Office";
    ws.Image.NumeriTelefonici[1].Numero = "0212345678";
    EXPECT_EQ(grid.HeaderNote(Sms::kFirstPhone + 1), "Office[0212345678]");
    EXPECT_EQ(grid.HeaderNote(Sms::kService), "");
}

TEST(SmsPageRulesA, ShowingThePageOnFirmware100ClearsTheGsmLineAndNoOptionClickCounts) {
    PageState ws(kDeviceTypeA, "1.00");
    ws.Image.Opzioni.UsaGsm = 1;
    SmsPageA page(ws);
    page.Load();
    EXPECT_EQ(ws.Image.Opzioni.UsaGsm, 0);
    Sms& grid = page.InputsGrid();
    EXPECT_FALSE(grid.Click(3, Sms::kGateway));
    EXPECT_FALSE(grid.Click(3, Sms::kSwitch));
    EXPECT_FALSE(grid.Click(0, Sms::kService));
    EXPECT_EQ(ws.Image.Ingressi[0].Serv, 0);
}

TEST(VoiceDialerRules, MessagesNamesVoiceModeAndRecallGoBackWhenThePageCloses) {
    PageState ws(kDeviceTypeA, "1.10");
    ws.Image.Opzioni.VoceInLinea = 0; // no mode stored
    ws.Image.Opzioni.Richiama = 1;
    VoiceDialerPage page(ws);
    page.Load();
    EXPECT_TRUE(page.Enabled());
    EXPECT_EQ(page.Mode, VoiceDialerPage::VoiceMode::OnAnswer);
    EXPECT_TRUE(page.Recall);
    MessagesGrid& messages = page.Messages();
    EXPECT_EQ(messages.Cell(2, MessagesGrid::kName).Text, "Message 03");
    EXPECT_FALSE(messages.AcceptsKey(0, MessagesGrid::kName, std::string(20, 'm'), 'x'));
    EXPECT_TRUE(messages.AcceptsKey(0, MessagesGrid::kName, std::string(19, 'm'), 'x'));
    EXPECT_FALSE(messages.AcceptsKey(0, MessagesGrid::kNumber, "", '1'));

    // A renamed message shows in the drop-downs before the page closes.
    Voice& inputs = page.Inputs();
    ws.Image.Ingressi[1].Messaggio = 2;
    EXPECT_TRUE(messages.SetText(2, MessagesGrid::kName, "Fire"));
    EXPECT_EQ(inputs.Cell(1, Voice::kMessage).Text, "Fire");
    EXPECT_EQ(inputs.Choices(0, Voice::kMessage)[2], "Fire");
    // Two messages of one name are one: the first.
    EXPECT_TRUE(messages.SetText(6, MessagesGrid::kName, "Fire"));
    EXPECT_TRUE(inputs.Choose(0, Voice::kMessage, 6));
    EXPECT_EQ(ws.Image.Ingressi[0].Messaggio, 2);

    page.Mode = VoiceDialerPage::VoiceMode::AfterDial;
    page.Recall = false;
    EXPECT_EQ(ws.Image.Messaggi[2].Descrizione, "Message 03");
    page.Store();
    EXPECT_EQ(ws.Image.Messaggi[2].Descrizione, "Fire");
    EXPECT_EQ(ws.Image.Opzioni.VoceInLinea + ws.Image.Opzioni.Squillo, 0);
    EXPECT_EQ(ws.Image.Opzioni.Selezione, 1);
    EXPECT_EQ(ws.Image.Opzioni.Richiama, 0);

    // Nothing stored at all: the first mode is stored.
    ws.Image.Opzioni.Selezione = 0;
    page.Load();
    page.Store();
    EXPECT_EQ(ws.Image.Opzioni.VoceInLinea, 1);
}

TEST(VoiceDialerRules, ServiceAndInput4OptionsLockWhatTheInputsGridOffers) {
    PageState ws(kDeviceTypeA, "1.10");
    VoiceDialerPage page(ws);
    page.Load();
    Voice& grid = page.Inputs();
    ASSERT_EQ(int(grid.Columns().size()), Voice::kColumnCount);

    // Input 2 a service input: its calls refuse clicks, its message cannot change.
    ASSERT_TRUE(grid.Click(1, Voice::kFirstPhone + 4));
    EXPECT_EQ(ws.Image.Ingressi[1].MaskTel, 0x10);
    ASSERT_TRUE(grid.Click(1, Voice::kService));
    EXPECT_EQ(ws.Image.Ingressi[1].MaskTel, 0);
    EXPECT_FALSE(grid.Click(1, Voice::kFirstPhone));
    EXPECT_FALSE(grid.Cell(1, Voice::kMessage).Editable);
    EXPECT_FALSE(grid.Choose(1, Voice::kMessage, 3));
    EXPECT_EQ(ws.Image.Ingressi[1].Messaggio, 0);

    // Input 4 switching calls: number 1 ticked, the other seven grey.
    ASSERT_TRUE(grid.Click(3, Voice::kSwitch));
    EXPECT_FALSE(grid.Cell(3, Voice::kFirstPhone).Grey);
    EXPECT_TRUE(grid.Cell(3, Voice::kFirstPhone).Checked);
    for (int c = Voice::kFirstPhone + 1; c <= Voice::kLastPhone; ++c)
        EXPECT_TRUE(grid.Cell(3, c).Grey) << c;
    EXPECT_FALSE(grid.Click(3, Voice::kFirstPhone));
    // As the GSM line all eight are grey.
    ASSERT_TRUE(grid.Click(3, Voice::kGateway));
    EXPECT_TRUE(grid.Cell(3, Voice::kFirstPhone).Grey);

    // A stored message outside the list shows the first one.
    ws.Image.Ingressi[2].Messaggio = 8;
    EXPECT_EQ(grid.Cell(2, Voice::kMessage).Text, "Message 01");
}

TEST(VoiceDialerRules, Firmware100LeavesServiceAndInput4OptionsOff) {
    PageState ws(kDeviceTypeA, "1.00");
    VoiceDialerPage page(ws);
    page.Load();
    Voice& grid = page.Inputs();
    EXPECT_FALSE(grid.Click(0, Voice::kService));
    EXPECT_FALSE(grid.Click(3, Voice::kGateway));
    EXPECT_FALSE(grid.Click(3, Voice::kSwitch));
    EXPECT_EQ(ws.Image.Ingressi[0].Serv + ws.Image.Opzioni.UsaGsm + ws.Image.Opzioni.CommutaChiama, 0);

    PageState variantI(kDeviceTypeI);
    EXPECT_FALSE(VoiceDialerPage(variantI).Enabled());
}
