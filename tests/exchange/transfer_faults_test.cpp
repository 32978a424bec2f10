// Transfers against a communicator with a fault switched on: each either goes through with
// the right data or fails and says so; none reports success over wrong data.
#include "base/texts.h"
#include "config/image.h"
#include "exchange/download.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

constexpr const char* kKinds[] = {"A", "I-motorola", "I-ericsson"};

// A download from the communicator as it stands, with every fault off for its length.
Tag_GlobalBuffer CleanDownload(ExchangeFixture& f) {
    const sim::Faults faults = f.sim->GetFaults();
    f.sim->SetFaults({});
    f.beforeSend = nullptr;
    ResetImage(f.ws, false);
    const std::size_t shown = f.ui.messages.size();
    EXPECT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_EQ(f.ui.messages.size(), shown);
    f.sim->SetFaults(faults);
    return WithoutTimers(f.ws.Image);
}

// What a clean upload of the sample configuration and a clean download give back.
Tag_GlobalBuffer CleanRoundTrip(const std::string& kind) {
    ExchangeFixture f(kind);
    FillSampleImage(f.ws.Image);
    EXPECT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
    return CleanDownload(f);
}

void ExpectRoundTripUnder(const std::string& kind, const std::function<void(sim::Faults&)>& fault) {
    const Tag_GlobalBuffer expected = CleanRoundTrip(kind);
    ExchangeFixture f(kind);
    FillSampleImage(f.ws.Image);
    f.SetFaults(fault);
    ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_TRUE(CleanDownload(f) == expected) << "the upload stored the right configuration";
    ResetImage(f.ws, false);
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_TRUE(WithoutTimers(f.ws.Image) == expected) << "the download read the right configuration";
}

// Real modules send RING, registration changes and the like on their own, between the
// lines of any reply.
TEST(TransferFaults, UnsolicitedCodesBetweenRepliesChangeNothing) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExpectRoundTripUnder(kind, [](sim::Faults& x) {
            x.unsolicited = true;
            x.unsolicitedEvery = 1100ms;
            x.unsolicitedLines = {"RING", "+CREG: 1", "+CMTI: \"SM\",41", "+CREG: 0"};
        });
    }
}

// A module that answers well after the character time-out, but within a command's time limit.
TEST(TransferFaults, SlowModuleStillTransfersEverything) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExpectRoundTripUnder(kind, [](sim::Faults& x) { x.replyDelay = 2500ms; });
    }
}

TEST(TransferFaults, LineNoiseBeforeEveryReplyIsPassedOver) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExpectRoundTripUnder(kind, [](sim::Faults& x) { x.garbage = true; });
    }
}

TEST(TransferFaults, RefusedPhoneBookWritesFailTheVariantAUploadAndNameTheEntry) {
    {
        ExchangeFixture f("A", "1.12");
        FillSampleImage(f.ws.Image);
        f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CPBW"; });
        EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
        EXPECT_THAT(f.MessageTexts(),
                    ElementsAre(f.UploadFailedNaming({DefaultPhoneLabel(f.ws.Language, 1)})));
        EXPECT_EQ(f.ui.messages.at(0).kind, MessageKind::Error);
        EXPECT_EQ(f.CountSent("at+cmgw"), 0) << "nothing after the refused entry";
    }
    {
        ExchangeFixture f("A", "1.12");
        FillSampleImage(f.ws.Image);
        f.beforeSend = [&f](const std::string& line) {
            f.SetFaults(
                [&](sim::Faults& x) { x.errorCommand = line.rfind("at+cpbw=7,", 0) == 0 ? "+CPBW" : ""; });
        };
        EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
        EXPECT_THAT(f.MessageTexts(),
                    ElementsAre(f.UploadFailedNaming({DefaultPhoneLabel(f.ws.Language, 7)})));
        const auto book = f.sim->Module().phoneBooks.at("SM");
        EXPECT_EQ(book.at(2).number, "+393351234567");
        EXPECT_EQ(book.count(7), 0u);
    }
}

// The download must not take a module's refusal for an empty entry: the numbers would be
// blanked while the download says it is done.
TEST(TransferFaults, RefusedPhoneBookReadFailsTheVariantADownload) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    ResetImage(f.ws, false);
    f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CPBR"; });
    EXPECT_FALSE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.DownloadFailedNaming({DefaultPhoneLabel(f.ws.Language, 1)})));
    EXPECT_TRUE(f.ws.ModuleReady) << "the module answered";
}

TEST(TransferFaults, RefusedRecordReadFailsEitherDownload) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind);
        FillSampleImage(f.ws.Image);
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CMGR"; });
        if (std::string(kind) == "A") { // the revision text is read with the same command
            f.beforeSend = [&f](const std::string& line) {
                f.SetFaults([&](sim::Faults& x) { x.errorCommand = line == "at+cmgr=1<CR>" ? "" : "+CMGR"; });
            };
        }
        const bool listed = std::string(kind) == "I-motorola"; // reads its records with one listing
        if (listed)
            f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CMGL"; });
        ResetImage(f.ws, false);
        EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
        const std::string first = std::string(kind) == "A" ? RecordNameA(f.ws, 1) : RecordNameI(f.ws, 1);
        EXPECT_THAT(f.MessageTexts(),
                    ElementsAre(listed ? f.Text(Texts::TransferFailed) : f.DownloadFailedNaming({first})));
    }
}

// What a slot holds must have the form of its record: a received message, a module's reply
// or noise in its place is read once more and then fails the download.
TEST(TransferFaults, VariantASlotWithoutTheRecordsFormIsReadAgainThenFails) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    const std::string general = f.sim->Module().sms.at(4).text;
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.sms[4] = {"REC READ", "+393331234567", "Call me back"};
    });
    ResetImage(f.ws, false);
    EXPECT_FALSE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.DownloadFailedNaming({RecordNameA(f.ws, 3)})));
    EXPECT_EQ(f.CountSent("at+cmgr=4"), 3) << "read twice more";

    // Garbled once only: the second read is the record, and the download goes through.
    f.ui.messages.clear();
    f.sent.clear();
    f.beforeSend = [&f, general](const std::string& line) {
        if (line == "at+cmgr=4<CR>" && f.CountSent("at+cmgr=4") == 2)
            f.sim->Update(
                [&](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) { m.sms[4].text = general; });
    };
    ResetImage(f.ws, false);
    EXPECT_TRUE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, "0039");
}

// An empty slot is no failure: the record is left as it was, the rest is read.
TEST(TransferFaults, EmptySlotsAreMissingRecordsWhateverTheModuleAnswers) {
    for (const bool bareOk : {false, true}) {
        SCOPED_TRACE(bareOk ? "bare OK" : "+CMS ERROR: 321");
        ExchangeFixture f("I-ericsson");
        FillSampleImage(f.ws.Image);
        ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
        f.sim->Update([bareOk](sim::Faults& x, sim::ModuleState& m, sim::ControllerState&) {
            m.sms.erase(5); // PX5: the alarm text of input 1
            x.emptySlotOk = bareOk;
        });
        ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
        EXPECT_THAT(f.MessageTexts(), IsEmpty());
        EXPECT_EQ(f.ws.Image.Ingressi[0].SMSAttiv.str(), "") << "left at its reset value";
        EXPECT_EQ(f.ws.Image.Ingressi[1].SMSAttiv.str(), "Alarm on input 2, look OK");
        EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE");
    }
}

// Entry 95 of an Ericsson phone book holds the ADT number on a unit programmed by SMS, and
// phone number 95 on one that was uploaded: the label tells which.
TEST(TransferFaults, EricssonEntry95IsTheAdtNumberOnlyUnderItsLabel) {
    for (const char* label : {"ADT", "Guard 95"}) {
        SCOPED_TRACE(label);
        ExchangeFixture f("I-ericsson");
        ASSERT_TRUE(UploadVariantI(f.ws, f.ui, "Send"));
        f.sim->Update([label](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
            m.phoneBooks["SM"][95] = {"0611122233", 129, label};
        });
        ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
        const bool adt = std::string(label) == "ADT";
        EXPECT_EQ(f.ws.Image.Opzioni.NtelChiamataADT.str(), adt ? "0611122233" : "");
        EXPECT_EQ(f.ws.Image.NumeriTelefonici[94].Numero, adt ? "" : "0611122233");
        if (!adt) {
            EXPECT_EQ(f.ws.Image.NumeriTelefonici[94].Descrizione, "Guard 95");
        }
    }
}

// A module that stops answering part way ends the upload within the time limit of the
// command it did not answer (tried fast, then once more at standard timing after the line
// stayed silent; behind a controller, then its one try at leaving pass-through), not after
// every further command has waited out its own.
TEST(TransferFaults, ModuleFallingSilentEndsTheUploadWithinOneTimeLimit) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind);
        FillSampleImage(f.ws.Image);
        Clock::TimePoint silentFrom{};
        const std::string erase = "at+cpbw=";
        f.beforeSend = [&f, &silentFrom, erase](const std::string& line) {
            if (line.rfind(erase, 0) == 0 && silentFrom == Clock::TimePoint{}) {
                silentFrom = f.clock.Now();
                f.SetFaults([](sim::Faults& x) { x.silent = true; });
            }
        };
        EXPECT_FALSE(UploadConfiguration(f.ws, f.ui, "Send"));
        ASSERT_NE(silentFrom, Clock::TimePoint{});
        EXPECT_LT(f.clock.SecondsSince(silentFrom), 19.0);
        EXPECT_EQ(f.MessageTexts().size(), 1u);
    }
}

} // namespace
