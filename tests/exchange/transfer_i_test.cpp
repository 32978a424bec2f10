// Variant I download and upload end to end against the simulated controller and module.
#include "base/texts.h"
#include "config/date_time.h"
#include "config/image.h"
#include "config/phone_book_i.h"
#include "config/records_i.h"
#include "exchange/download.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

bool IsMotorola(const std::string& kind) {
    return kind == "I-motorola";
}

// The moments the download takes from the controller, not from the records.
void CopyTimers(Tag_GlobalBuffer& to, const Tag_GlobalBuffer& from) {
    to.Opzioni.SMSDataPrimo = from.Opzioni.SMSDataPrimo;
    to.Opzioni.SMSOraPrimo = from.Opzioni.SMSOraPrimo;
    to.ComDig.SegDataPrimo = from.ComDig.SegDataPrimo;
    to.ComDig.SegOraPrimo = from.ComDig.SegOraPrimo;
}

// What a download puts into a reset image from what `uploaded` carries in the phone book
// and the seventeen records.
Tag_GlobalBuffer CarriedByI(const Tag_GlobalBuffer& uploaded, Tag_GlobalBuffer base, PhoneModule module) {
    for (const auto& entry : BuildPhoneBookEntriesI(uploaded, module, NowDateTime())) {
        std::string line = "+CPBR: " + entry.Text;
        line.replace(line.find(",,"), 2, ",129,");
        ApplyPhoneBookLine(base, ParsePhoneBookLine(line), module);
    }
    const PxTexts texts = BuildPxRecords(uploaded);
    PxRecords records;
    for (std::size_t n = 0; n < texts.size(); ++n)
        if (!texts[n].empty())
            records[n] = texts[n];
    ParsePxRecords(base, records);
    return base;
}

class TransferITest : public ::testing::TestWithParam<const char*> {
protected:
    std::string kind = GetParam();
    PhoneModule module = IsMotorola(kind) ? PhoneModule::Motorola : PhoneModule::Ericsson;
    ExchangeFixture f{kind};
};

TEST_P(TransferITest, UploadThenDownloadGivesBackEveryFieldTheVariantCarries) {
    FillSampleImage(f.ws.Image);
    f.ws.Image.NumeriTelefonici[50].Numero = "   "; // blank: not written
    const Tag_GlobalBuffer uploaded = f.ws.Image;
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.ui.progressMaximum, IsMotorola(kind) ? 360 : 300);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    EXPECT_FALSE(f.sim->Board().passThrough);

    const auto state = f.sim->Module();
    const auto& book = state.phoneBooks.at(IsMotorola(kind) ? "MT" : "SM");
    const int firstNumber = IsMotorola(kind) ? 101 : 1;
    EXPECT_EQ(book.at(firstNumber).number, "0212345678");
    EXPECT_EQ(book.at(firstNumber).text, "Owner");
    EXPECT_EQ(book.count(firstNumber + 50), 0u);
    EXPECT_EQ(book.at(IsMotorola(kind) ? 196 : 96).text, "CONTACT ID 1");
    EXPECT_EQ(book.at(100).text, "#1234");

    const PxTexts texts = BuildPxRecords(uploaded);
    const auto nonEmpty =
        std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
    if (IsMotorola(kind)) {
        // Only the records that have a text, each found through its pointer entry.
        EXPECT_EQ(std::ptrdiff_t(state.sms.size()), nonEmpty);
        for (int n = 1; n <= kPxRecords; ++n) {
            const bool stored = !texts[std::size_t(n - 1)].empty();
            ASSERT_EQ(book.count(n), stored ? 1u : 0u) << "PX" << n;
            if (stored) {
                EXPECT_EQ(book.at(n).text, "PX" + std::to_string(n));
                EXPECT_EQ(state.sms.at(std::stoi(book.at(n).number)).text, texts[std::size_t(n - 1)]);
            }
        }
    } else {
        // All seventeen, empty ones included, in messages 1 to 17.
        ASSERT_EQ(state.sms.size(), 17u);
        for (int n = 1; n <= kPxRecords; ++n)
            EXPECT_EQ(state.sms.at(n).text, texts[std::size_t(n - 1)]);
    }

    ResetImage(f.ws, false);
    f.ui.messages.clear();
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.ui.progressMaximum, 2 * (IsMotorola(kind) ? 70 : 90)) << "every item read twice";
    Tag_GlobalBuffer reset = f.ws.Image;
    ResetImage(reset, f.ws.Language, NowDateTime());
    Tag_GlobalBuffer expected = CarriedByI(uploaded, reset, module);
    CopyTimers(expected, f.ws.Image);
    EXPECT_TRUE(f.ws.Image == expected);
    // The fields that matter most, named so a failure says which.
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "0212345678");
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Descrizione, "Owner");
    EXPECT_EQ(f.ws.Image.ComDig.Numero1.str(), "0298765432");
    EXPECT_EQ(f.ws.Image.Opzioni.CodUscSms, "1234");
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE");
    EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv.str(), uploaded.Ingressi[0].SMSAttiv.str());
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST_P(TransferITest, ControllerTimersSetTheFirstSmsAndReport) {
    f.sim->Update([](sim::Faults&, sim::ModuleState&, sim::ControllerState& b) {
        b.smsMinutes = 0; // answered "ERR": nothing planned
        b.reportMinutes = 90;
    });
    ResetImage(f.ws, false);
    const Tag_GlobalBuffer reset = f.ws.Image;
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    // The reset's "now", not a moment in the future.
    EXPECT_NEAR(f.ws.Image.Opzioni.SMSDataPrimo, reset.Opzioni.SMSDataPrimo, 1.0 / (24 * 60));
    EXPECT_NEAR(f.ws.Image.Opzioni.SMSOraPrimo, reset.Opzioni.SMSOraPrimo, 1.0 / (24 * 60));
    const double minutes = (f.ws.Image.ComDig.SegDataPrimo - NowDateTime()) * 24 * 60;
    EXPECT_NEAR(minutes, 90, 1.0);
    EXPECT_EQ(f.ws.Image.ComDig.SegOraPrimo, f.ws.Image.ComDig.SegDataPrimo);
}

// A SIM waiting for its PIN is asked about, as the status page asks: the question is the
// explanation, and an installer who gives no PIN gets no upload.
TEST_P(TransferITest, ASimWaitingForItsPinIsAskedAboutBeforeAnythingIsWritten) {
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.pinLock = true;
        m.phoneBooks["SM"][1] = {"555", 129, "Kept"};
    });
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_EQ(f.ui.pinQuestions.size(), 1u);
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.sim->Module().phoneBooks.at("SM").at(1).number, "555");
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));

    // With the PIN, the upload and the download go through; the SIM will not ask again.
    f.ui.pins = {std::string("1234")};
    FillSampleImage(f.ws.Image);
    EXPECT_TRUE(UploadVariantI(f.ws, f.ui, "Send")) << (f.MessageTexts().empty() ? "" : f.MessageTexts()[0]);
    EXPECT_FALSE(f.sim->Module().pinLock);
    EXPECT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
}

TEST_P(TransferITest, SilentControllerLeavesTheResetImage) {
    FillSampleImage(f.ws.Image);
    f.SetFaults([](sim::Faults& x) { x.silent = true; });
    EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::CommunicatorNotReady)));
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "");
    f.ui.messages.clear();
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::CommunicatorNotReady)));
}

TEST_P(TransferITest, ErrorPartWayThroughTheUploadIsReported) {
    FillSampleImage(f.ws.Image);
    f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CMGW"; });
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.UploadFailedNaming({RecordNameI(f.ws, 1)})));
    // The phone book was written before the records failed; the controller was left.
    const auto state = f.sim->Module();
    EXPECT_EQ(state.phoneBooks.at(IsMotorola(kind) ? "MT" : "SM").at(IsMotorola(kind) ? 101 : 1).number,
              "0212345678");
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST_P(TransferITest, CablePulledDuringTheDownloadIsReported) {
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    f.SilenceFrom(IsMotorola(kind) ? "AT+CMGL" : "AT+CMGR=3");
    EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::TransferFailed)));
    // Nothing read enters the image before all of it was: it is the reset image.
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "");
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "");
}

INSTANTIATE_TEST_SUITE_P(Modules, TransferITest, ::testing::Values("I-motorola", "I-ericsson"),
                         [](const auto& info) { return std::string(info.param).substr(2); });

TEST(TransferIEdges, MotorolaListingWithoutPx3LeavesRecord3AtReset) {
    ExchangeFixture f("I-motorola");
    FillSampleImage(f.ws.Image);
    const Tag_GlobalBuffer uploaded = f.ws.Image;
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    f.sim->Update(
        [](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.phoneBooks["MT"].erase(3); });
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    Tag_GlobalBuffer reset = f.ws.Image;
    ResetImage(reset, f.ws.Language, NowDateTime());
    // Options of record 3 at reset, the other records applied.
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, reset.Opzioni.Prefisso);
    EXPECT_EQ(f.ws.Image.Opzioni.SMSIntervallo, reset.Opzioni.SMSIntervallo);
    EXPECT_NE(f.ws.Image.Opzioni.SMSIntervallo, uploaded.Opzioni.SMSIntervallo);
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE");
    EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv.str(), uploaded.Ingressi[0].SMSAttiv.str());
}

// An entry whose name holds "error" is an entry, not the module's refusal of the listing.
TEST(TransferIEdges, EntryNamedWithErrorIsReadLikeAnyOther) {
    for (const char* kind : {"I-motorola", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind);
        FillSampleImage(f.ws.Image);
        f.ws.Image.NumeriTelefonici[0].Descrizione = "Terror Dpt";
        ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
        ResetImage(f.ws, false);
        ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
        EXPECT_THAT(f.MessageTexts(), IsEmpty());
        EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Descrizione, "Terror Dpt");
        EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE");
    }
}

// The module repeats a message text after its prompt "> ": that echo is not its answer, so
// a text holding "error" ("Errore alimentazione") is stored and the upload goes through.
TEST(TransferIEdges, MessageTextHoldingErrorIsStored) {
    ExchangeFixture f("I-ericsson");
    FillSampleImage(f.ws.Image);
    f.ws.Image.Ingressi[0].SMSAttiv = "Errore alimentazione";
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    ResetImage(f.ws, false);
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv.str(), "Errore alimentazione");
}

// Messages with no text (a blank SMS received) sit between and after the records: their
// blank body line is not the next header, nor is the final "OK" a body.
TEST(TransferIEdges, MotorolaListingWithEmptyMessagesStillFindsEveryRecord) {
    ExchangeFixture f("I-motorola");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        std::map<int, sim::SmsMessage> spread;
        for (const auto& [index, message] : m.sms) {
            spread[2 * index] = message;
            spread[2 * index + 1] = {"REC READ", "+393331234567", ""};
        }
        m.sms = spread;
        for (int n = 1; n <= kPxRecords; ++n)
            if (m.phoneBooks["MT"].count(n))
                m.phoneBooks["MT"][n].number = std::to_string(2 * std::stoi(m.phoneBooks["MT"][n].number));
    });
    const Tag_GlobalBuffer uploaded = f.ws.Image;
    ResetImage(f.ws, false);
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    Tag_GlobalBuffer reset = f.ws.Image;
    ResetImage(reset, f.ws.Language, NowDateTime());
    Tag_GlobalBuffer expected = CarriedByI(uploaded, reset, PhoneModule::Motorola);
    CopyTimers(expected, f.ws.Image);
    EXPECT_TRUE(f.ws.Image == expected);
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE");
    EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv.str(), uploaded.Ingressi[0].SMSAttiv.str());
}

TEST(TransferIEdges, EricssonSlot9SilentFailsAfterSlot9AndAppliesNoRecord) {
    ExchangeFixture f("I-ericsson");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    f.SilenceFrom("AT+CMGR=9");
    f.sent.clear();
    EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::TransferFailed))) << "no item misread: silence";
    // Slot 9 is asked twice: fast, then once more at standard timing.
    EXPECT_EQ(f.CountSent("AT+CMGR="), 10);
    Tag_GlobalBuffer reset = f.ws.Image;
    ResetImage(reset, f.ws.Language, NowDateTime());
    EXPECT_TRUE(f.ws.Image.Uscite == reset.Uscite);
    EXPECT_TRUE(f.ws.Image.Ingressi == reset.Ingressi);
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, reset.Opzioni.Prefisso);
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "");
}

// The module repeats each command before it answers: a label holding "ok" is not the
// answer. Taking it for one put every later answer one command late, so the refusal of
// the last entry fell to a command whose answer is not looked at.
TEST(TransferIEdges, EchoOfALabelHoldingOkIsNotTheAnswer) {
    ExchangeFixture f("I-ericsson");
    FillSampleImage(f.ws.Image);
    f.ws.Image.NumeriTelefonici[0].Descrizione = "Brook";
    f.SetFaults([](sim::Faults& x) { x.replyDelay = std::chrono::milliseconds(500); });
    f.beforeSend = [&f](const std::string& line) {
        f.SetFaults(
            [&](sim::Faults& x) { x.errorCommand = line.rfind("at+cpbw=100,", 0) == 0 ? "+CPBW" : ""; });
    };
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send")) << "the schedule entry was refused";
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.UploadFailedNaming({f.Text(Texts::ScheduleLabel)})));
    EXPECT_EQ(f.CountSent("AT+CMGW"), 0) << "nothing after the refused entry";
}

TEST(TransferIEdges, MotorolaWithOnlyFirstFiveRecordsStoresFiveMessagesAndPointers) {
    ExchangeFixture f("I-motorola");
    FillSampleImage(f.ws.Image);
    for (auto& in : f.ws.Image.Ingressi) {
        in.SMSAttiv = "";
        in.SMSRipr = "";
    }
    f.ws.Image.Ingressi[0].SMSAttiv = "Only one";
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    const auto state = f.sim->Module();
    EXPECT_EQ(state.sms.size(), 5u);
    for (int n = 1; n <= 17; ++n)
        EXPECT_EQ(state.phoneBooks.at("MT").count(n), n <= 5 ? 1u : 0u) << n;
}

} // namespace

// A maker neither transfer knows: nothing is read or written, and both say so.
// A quote would end a phone-book field early and a CR would end the command, leaving the
// rest of the text to run as a command of its own (here a call).
// The check before the upload refuses the number; a name with them is written without them.
TEST(TransferIEdges, QuotesAndLineEndsInNumbersAndNamesNeverReachTheCommand) {
    ExchangeFixture f("I-ericsson");
    f.ws.Image.NumeriTelefonici[0].Numero = "0212\"345\r678";
    f.ws.Image.NumeriTelefonici[0].Descrizione = "Office \"A\"\rATD112;";
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_EQ(f.CountSent("at+cpbw"), 0);
    EXPECT_EQ(f.CountSent("ATD"), 0);

    f.ws.Image.NumeriTelefonici[0].Numero = "0212345678";
    ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
    const auto entry = f.sim->Module().phoneBooks.at("SM").at(1);
    EXPECT_EQ(entry.number, "0212345678");
    EXPECT_EQ(entry.text, "Office AATD112;");
    EXPECT_EQ(f.CountSent("ATD"), 0);
}

TEST(TransferIEdges, ModuleOfAnotherMakerIsNotSupported) {
    ExchangeFixture f("I-siemens");
    FillSampleImage(f.ws.Image);
    const std::string number = f.ws.Image.NumeriTelefonici[0].Numero;
    EXPECT_FALSE(UploadVariantI(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(),
                ElementsAre(f.Text(Texts::ModuleNotSupported), f.Text(Texts::UploadFailed)));
    EXPECT_EQ(f.CountSent("AT+CPBW"), 0);
    EXPECT_EQ(f.CountSent("AT+CMGW"), 0);
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, number);
    EXPECT_FALSE(f.sim->Board().passThrough);

    f.ui.messages.clear();
    EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(),
                ElementsAre(f.Text(Texts::ModuleNotSupported), f.Text(Texts::TransferFailed)));
    EXPECT_EQ(f.CountSent("AT+CPBR"), 0);
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[0].Numero, "") << "the reset image stays";
    EXPECT_FALSE(f.sim->Board().passThrough);
}
