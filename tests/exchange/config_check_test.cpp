// The configuration checked before it is sent: one case per limit, and an upload that a
// module's shorter names would have broken half way refused before anything is erased.
#include "base/texts.h"
#include "config/image.h"
#include "exchange/config_check.h"
#include "exchange/upload.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// kMotorolaMt's last field, 16, is the name length the check compares with, as the 20 > 16 text in
// ProblemsNameThePageAndTheCell shows.
constexpr PhoneBookLimits kSim{1, 100, 20, 17};
constexpr PhoneBookLimits kMotorolaMt{1, 200, 32, 16};

// Each case applies one change to a fresh fixture image and gives the check a set of limits; it
// expects exactly one problem at field and item, with the listed severity and fixability.
struct LimitCase {
    const char* name;
    const char* kind;     // communicator kind, as the fixture takes it
    const char* firmware; // variant A: the selected firmware
    std::function<void(Tag_GlobalBuffer&)> change;
    // When left empty, the module's limits are unknown and names are held to the page's own
    // length.
    std::optional<PhoneBookLimits> limits;
    CheckField field;
    // The 0-based index of the cell, so item 4 is Phone 05.
    int item;
    CheckSeverity severity;
    bool fixable;
};

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Built once on the first call and shared by every test.
const std::vector<LimitCase>& Cases() {
    static const std::vector<LimitCase> cases = {
        {"name longer than the module takes", "I-motorola", "1.10",
         [](Tag_GlobalBuffer& g) {
             // A 20-character name against the 16 that kMotorolaMt takes.
             g.NumeriTelefonici[4] = {"Mario Rossi, Milano!", "0212345678"};
         },
         kMotorolaMt, CheckField::PhoneName, 4, CheckSeverity::Error, true},
        {"name longer than the page takes, module unknown", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) {
             // A 24-character name, past the 20 the page takes.
             g.NumeriTelefonici[0] = {Repeat('n', 24), "0212345678"};
         },
         std::nullopt, CheckField::PhoneName, 0, CheckSeverity::Error, true},
        {"name with a double quote", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) {
             g.NumeriTelefonici[2] = {"Gate \"B\"", "0212345678"};
         },
         kSim, CheckField::PhoneName, 2, CheckSeverity::Warning, true},
        {"number longer than the module takes", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.NumeriTelefonici[1].Numero = "+39021234567890123456"; }, kSim,
         CheckField::PhoneNumber, 1, CheckSeverity::Error, false},
        {"number with separators", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.NumeriTelefonici[3].Numero = "+39 02-1234"; }, kSim,
         CheckField::PhoneNumber, 3, CheckSeverity::Error, true},
        {"labels longer than the module takes", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.NumeriTelefonici[0].Numero = "0212345678"; },
         PhoneBookLimits{1, 100, 20, 6}, CheckField::PhoneNumber, 0, CheckSeverity::Error, false},
        {"phone book with too few entries", "I-ericsson", "1.10", [](Tag_GlobalBuffer&) {},
         PhoneBookLimits{1, 50, 20, 18}, CheckField::PhoneNumber, 0, CheckSeverity::Error, false},
        {"variant A SMS text too long", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.SmsS[3].Descrizione = Repeat('a', 130); }, kSim, CheckField::SmsTextA, 3,
         CheckSeverity::Error, true},
        {"variant A SMS text with brackets", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.SmsS[2].Descrizione = "Allarme [zona 2]"; }, kSim, CheckField::SmsTextA,
         2, CheckSeverity::Error, true},
        {"variant I SMS text with a control character", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) { g.Ingressi[1].SMSRipr = "Door\x1a closed"; }, kSim, CheckField::SmsRestore,
         1, CheckSeverity::Error, true},
        {"variant I command word longer than sent", "I-motorola", "1.10",
         [](Tag_GlobalBuffer& g) {
             // ACCENDIXY has nine characters while eight are sent, which gives a warning that can
             // be mended.
             g.Uscite[1].OUTRESERV = 1;
             g.Uscite[1].Messaggio = "ACCENDIXY";
         },
         kMotorolaMt, CheckField::CommandWord, 1, CheckSeverity::Warning, true},
        {"variant I command word breaking its record", "I-motorola", "1.10",
         [](Tag_GlobalBuffer& g) {
             g.Uscite[0].OUTRESERV = 1;
             // The semicolon would end output 1's section of the record, which is an error.
             g.Uscite[0].Messaggio = "AP;RI";
         },
         kMotorolaMt, CheckField::CommandWord, 0, CheckSeverity::Error, true},
        {"variant A command word breaking its record", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.Uscite[4].Messaggio = "ON;X"; }, kSim, CheckField::CommandWord, 4,
         CheckSeverity::Error, true},
        {"SMS code holding the record's separator", "A", "1.10",
         [](Tag_GlobalBuffer& g) { g.Opzioni.CodUscSms = "1#2"; }, kSim, CheckField::SmsCode, 0,
         CheckSeverity::Error, true},
        {"dial prefix with a letter", "A", "1.10", [](Tag_GlobalBuffer& g) { g.Opzioni.Prefisso = "0a"; },
         kSim, CheckField::DialPrefix, 0, CheckSeverity::Error, true},
        {"dial prefix too long", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) { g.Opzioni.Prefisso = "12345"; }, kSim, CheckField::DialPrefix, 0,
         CheckSeverity::Error, true},
        {"periodic SMS interval beyond six digits", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) { g.Opzioni.SMSIntervallo = 1000000; }, kSim, CheckField::SmsInterval, 0,
         CheckSeverity::Warning, true},
        {"test report interval beyond six digits", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) { g.ComDig.SegIntervallo = 1500000; }, kSim, CheckField::ReportInterval, 0,
         CheckSeverity::Warning, true},
        {"credit check interval beyond two digits", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) {
             // 150 is past the two digits T: holds and would be written as 99, so it is only a
             // warning.
             g.Opzioni.ControlloCreditoAttivo = 1;
             g.Opzioni.ControlloCredito = 150;
         },
         kSim, CheckField::CreditInterval, 0, CheckSeverity::Warning, true},
        {"numbers of an output in two runs", "I-motorola", "1.10",
         [](Tag_GlobalBuffer& g) {
             g.Uscite[1].OUTRESERV = 1;
             // Entries 3, 4 and 7 make two runs; PX1 sends only the first, so entry 7's right
             // would be lost.
             for (const int entry : {3, 4, 7})
                 g.NumeriTelefonici[std::size_t(entry - 1)].Uscite |= 2;
         },
         kMotorolaMt, CheckField::OutputNumbers, 1, CheckSeverity::Warning, true},
        {"receiving centre number with a letter", "I-ericsson", "1.10",
         [](Tag_GlobalBuffer& g) { g.ComDig.Numero2 = "0212x4"; }, kSim, CheckField::CentreNumber, 1,
         CheckSeverity::Error, true},
    };
    return cases;
}

// Keeps only the problems of one cell, so problems elsewhere in the fixture's image do not count
// against a case.
std::vector<CheckProblem> ProblemsAt(const std::vector<CheckProblem>& all, CheckField field, int item) {
    std::vector<CheckProblem> found;
    for (const auto& p : all)
        if (p.Field == field && p.Item == item)
            found.push_back(p);
    return found;
}

TEST(ConfigCheck, ADefaultConfigurationHasNoProblem) {
    for (const char* kind : {"A", "I-motorola", "I-ericsson"}) {
        ExchangeFixture f(kind);
        // A filled sample image passes every check for each kind of communicator.
        FillSampleImage(f.ws.Image);
        EXPECT_THAT(CheckConfiguration(f.ws, {kSim, 0}), ::testing::IsEmpty()) << kind;
    }
}

TEST(ConfigCheck, EachLimitIsFoundNamedAndMended) {
    for (const LimitCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ExchangeFixture f(c.kind, c.firmware);
        c.change(f.ws.Image);
        CheckLimits limits{c.limits, 0};
        const auto problems = ProblemsAt(CheckConfiguration(f.ws, limits), c.field, c.item);
        // The cell must hold exactly one problem, so a limit is reported once.
        ASSERT_EQ(problems.size(), 1u);
        const CheckProblem& p = problems[0];
        EXPECT_EQ(p.Severity, c.severity);
        // A fixable problem has both a Fix and a text saying what it does; an unfixable one has
        // neither.
        EXPECT_EQ(bool(p.Fix), c.fixable);
        EXPECT_EQ(p.FixText.empty(), !c.fixable);
        // The page comes first, then the item the installer looks for.
        EXPECT_NE(p.Text.find(", "), std::string::npos) << p.Text;
        if (!c.fixable)
            continue;
        // Once applied to the image, the fix must leave that cell clean on a second check.
        p.Fix(f.ws.Image);
        EXPECT_THAT(ProblemsAt(CheckConfiguration(f.ws, limits), c.field, c.item), ::testing::IsEmpty())
            << p.Text;
    }
}

TEST(ConfigCheck, ProblemsNameThePageAndTheCell) {
    ExchangeFixture f("I-motorola");
    f.ws.Image.NumeriTelefonici[4] = {"Mario Rossi, Milano!", "0212345678"};
    // Here the name is the only problem in the whole configuration.
    const auto problems = CheckConfiguration(f.ws, {kMotorolaMt, 199});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text,
              "Phone numbers, Phone 05, Description: " + f.Text(Texts::ProblemNameTooLong) + " 20 > 16");
    EXPECT_EQ(problems[0].FixText, f.Text(Texts::FixCut) + " 16");
    EXPECT_EQ(PageOf(problems[0].Field), CheckPage::PhoneNumbers);
    problems[0].Fix(f.ws.Image);
    // The cut keeps the first 16 characters.
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[4].Descrizione, "Mario Rossi, Mil");
}

TEST(ConfigCheck, WhatIsNotSentIsNotChecked) {
    ExchangeFixture old("A", "1.00"); // firmware 1.0x stores no SMS texts and no command words
    old.ws.Image.SmsS[1].Descrizione = "[x]";
    old.ws.Image.Uscite[0].Messaggio = "A;B";
    old.ws.Image.NumeriTelefonici[6].Descrizione = Repeat('n', 30); // variant A keeps no names
    // Firmware 1.00 sends none of these three values, so none is reported.
    EXPECT_THAT(CheckConfiguration(old.ws, {kSim, 0}), ::testing::IsEmpty());

    ExchangeFixture i("I-motorola");
    i.ws.Image.NumeriTelefonici[9].Descrizione = Repeat('n', 30); // no number: not written
    i.ws.Image.Uscite[2].Messaggio = "A;B";                       // event mode: no word sent
    EXPECT_THAT(CheckConfiguration(i.ws, {kMotorolaMt, 199}), ::testing::IsEmpty());
}

TEST(ConfigCheck, AVariantINameTooLongForTheModuleStopsTheUploadBeforeAnythingIsErased) {
    // The MOTOROLA module's phone book (MT) takes names of 16 characters; the page 20.
    ExchangeFixture f("I-motorola");
    f.ws.Image.NumeriTelefonici[4] = {"Mario Rossi, Milano!", "0212345678"};
    // The check runs before the first write, so the upload fails with one error message naming the
    // cell.
    EXPECT_FALSE(UploadConfiguration(f.ws, f.ui, "Send"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Error);
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr(f.Text(Texts::CheckRefusesUpload)));
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr("Phone 05, Description"));
    EXPECT_EQ(f.CountSent("at+cpbw"), 0) << "nothing written or erased";
    EXPECT_EQ(f.CountSent("AT+CMGD"), 0);
    EXPECT_EQ(f.CountSent("AT+CMGW"), 0);

    // Mended, the same upload goes through.
    f.ui.messages.clear();
    f.ws.Image.NumeriTelefonici[4].Descrizione = "Mario Rossi";
    // With the name at 11 characters, the check passes and the upload completes without messages.
    EXPECT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), ::testing::IsEmpty());
}

TEST(ConfigCheck, AVariantAUploadWithABadSmsTextIsRefusedAndOnlyWarningsLetItGo) {
    ExchangeFixture f("A");
    f.ws.Image.SmsS[2].Descrizione = "Allarme [zona 2]";
    // An error on the SMS page refuses the upload before any SMS is deleted.
    EXPECT_FALSE(UploadConfiguration(f.ws, f.ui, "Send"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr("SMS, "));
    EXPECT_EQ(f.CountSent("at+cmgd"), 0);

    ExchangeFixture ok("I-ericsson");
    ok.ws.Image.Opzioni.SMSIntervallo = 1000000; // capped when written: a warning
    // A warning alone does not stop the upload.
    EXPECT_TRUE(UploadConfiguration(ok.ws, ok.ui, "Send"));
}

} // namespace
