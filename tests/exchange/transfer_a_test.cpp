// Variant A download and upload end to end against the simulated module.
#include "base/texts.h"
#include "config/image.h"
#include "config/records_a.h"
#include "exchange/download.h"
#include "exchange/stored_items.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "link/at_transport.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

FirmwareFamily FamilyOfText(const std::string& firmware) {
    return RecordFamily(firmware);
}

// What a download puts into `base` from the records and numbers built from `uploaded`.
Tag_GlobalBuffer CarriedByA(const Tag_GlobalBuffer& uploaded, Tag_GlobalBuffer base, FirmwareFamily family) {
    const auto records = BuildRecordsA(uploaded, family);
    for (std::size_t k = 0; k < records.size(); ++k)
        ParseRecordA(base, int(k) + 1, records[k], family);
    for (std::size_t n = 0; n < 8; ++n)
        base.NumeriTelefonici[n].Numero = uploaded.NumeriTelefonici[n].Numero;
    return base;
}

class TransferATest : public ::testing::TestWithParam<const char*> {};

TEST_P(TransferATest, UploadThenDownloadGivesBackEveryFieldTheVariantCarries) {
    const std::string firmware = GetParam();
    const FirmwareFamily family = FamilyOfText(firmware);
    const bool v10 = family == FirmwareFamily::V10;
    ExchangeFixture f("A", firmware);
    FillSampleImage(f.ws.Image);
    const Tag_GlobalBuffer uploaded = f.ws.Image;

    ASSERT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.ui.progressMaximum, v10 ? 119 : 165);
    EXPECT_EQ(f.ui.progressCaption, "Send");
    EXPECT_FALSE(f.ws.ProgressActive);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    EXPECT_EQ(f.ui.busyDepth, 0);

    // Record k lies in slot k+1; slot 1 keeps the revision text.
    const auto records = BuildRecordsA(uploaded, family);
    ASSERT_EQ(records.size(), v10 ? 3u : 14u);
    const auto module = f.sim->Module();
    ASSERT_EQ(module.sms.size(), records.size() + 1);
    EXPECT_EQ(module.sms.at(1).text, sim::Communicator::RevisionText(firmware));
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(module.sms.at(int(k) + 2).text, records[k].empty() ? " " : records[k])
            << "record " << k + 1;
        EXPECT_EQ(module.sms.at(int(k) + 2).status, "STO UNSENT");
    }
    EXPECT_EQ(module.phoneBooks.at("SM").at(2).number, "+393351234567");
    EXPECT_EQ(module.phoneBooks.at("SM").at(2).text, "TELNUM2");
    EXPECT_EQ(module.phoneBooks.at("SM").count(3), 0u);

    ResetImage(f.ws, false);
    const Tag_GlobalBuffer before = f.ws.Image;
    const Tag_GlobalBuffer expected = CarriedByA(uploaded, before, family);
    EXPECT_NE(expected, before);
    f.ui.messages.clear();

    // Read as the original sequence reads: the revision check reads slot 1, then one read
    // per record and per phone entry.
    f.sent.clear();
    f.OriginalPace();
    ASSERT_TRUE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_EQ(f.ui.progressMaximum, v10 ? 36 : 83);
    EXPECT_TRUE(f.ws.Image == expected);
    EXPECT_EQ(f.CountSent("at+cmgr="), int(records.size()) + 1);
    EXPECT_EQ(f.CountSent("at+cpbr="), 8);
    EXPECT_TRUE(f.ws.ModuleReady);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));

    // Verified, as by default: the listings are every item's second read.
    f.ws.Image = before;
    f.sent.clear();
    f.ws.Settings = AppSettings{};
    ASSERT_TRUE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), IsEmpty());
    EXPECT_TRUE(f.ws.Image == expected);
    EXPECT_EQ(f.CountSent("at+cmgr="), int(records.size()) + 1);
    EXPECT_EQ(f.CountSent("at+cmgl="), 1);
    EXPECT_EQ(f.CountSent("at+cpbr="), 9);
}

INSTANTIATE_TEST_SUITE_P(Firmware, TransferATest, ::testing::Values("1.05", "1.12"));

struct FailureCase {
    const char* name;
    std::function<void(ExchangeFixture&)> arrange;
    int downloadText;
    int uploadText;
};

// Failures before anything is read or written: the image and the communicator stay as they were.
TEST(TransferAFailures, RefusedTransfersTouchNeitherImageNorCommunicator) {
    const FailureCase cases[] = {
        {"other firmware family", [](ExchangeFixture& f) { f.ws.CurrentCustomer.Rel_firmware = "1.05"; },
         Texts::FirmwareMismatch, Texts::FirmwareMismatch},
        {"silent module", [](ExchangeFixture& f) { f.SetFaults([](sim::Faults& x) { x.silent = true; }); },
         Texts::DownloadNoAnswer, Texts::UploadNoAnswer},
        {"link not ready", [](ExchangeFixture& f) { f.ws.ModuleReady = false; }, Texts::DownloadNoAnswer,
         Texts::UploadNoAnswer},
        {"line not quiet",
         [](ExchangeFixture& f) {
             f.SetFaults([](sim::Faults& x) {
                 x.unsolicited = true;
                 x.unsolicitedEvery = std::chrono::milliseconds(400);
                 x.unsolicitedLines = {"CONNECT 9600"}; // a data call holds the line
             });
         },
         Texts::DownloadNoAnswer, Texts::UploadNoAnswer},
    };
    for (const auto& c : cases) {
        for (const bool upload : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (upload ? " (upload)" : " (download)"));
            ExchangeFixture f("A", "1.12");
            f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
                m.sms[5] = {"STO UNSENT", "", "kept"};
                m.phoneBooks["SM"][1] = {"555", 129, "TELNUM1"};
            });
            FillSampleImage(f.ws.Image);
            const Tag_GlobalBuffer before = f.ws.Image;
            c.arrange(f);
            const bool ok =
                upload ? UploadVariantA(f.ws, f.ui, "Send") : DownloadVariantA(f.ws, f.ui, "Load");
            EXPECT_FALSE(ok);
            EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(upload ? c.uploadText : c.downloadText)));
            EXPECT_EQ(f.ui.messages.at(0).kind, MessageKind::Error);
            EXPECT_TRUE(f.ws.Image == before);
            EXPECT_EQ(f.sim->Module().sms.at(5).text, "kept");
            EXPECT_EQ(f.sim->Module().phoneBooks.at("SM").at(1).number, "555");
            EXPECT_FALSE(f.ws.ProgressActive);
        }
    }
}

TEST(TransferAFailures, LineNotQuietClearsModuleReady) {
    ExchangeFixture f("A", "1.12");
    f.SetFaults([](sim::Faults& x) {
        x.unsolicited = true;
        x.unsolicitedEvery = std::chrono::milliseconds(400);
        x.unsolicitedLines = {"CONNECT 9600"};
    });
    EXPECT_FALSE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_FALSE(f.ws.ModuleReady);
}

TEST(TransferAFailures, ErrorOnARecordStopsTheUploadAndSaysSo) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CMGW"; });
    EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.UploadFailedNaming({RecordNameA(f.ws, 1)})));
    // Phone book rewritten, old records gone, no record stored, and no further record tried
    // (a refusal is asked again twice: a command garbled on the way is refused too).
    const auto module = f.sim->Module();
    EXPECT_EQ(module.phoneBooks.at("SM").at(1).number, "0212345678");
    EXPECT_EQ(module.sms.size(), 1u);
    EXPECT_EQ(f.CountSent("at+cmgw="), 3);
}

TEST(TransferAFailures, CablePulledDuringTheRecordsKeepsWhatWasWritten) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    f.SilenceFrom("at+cmgw=", 3);
    EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::UploadFailed)));
    const auto module = f.sim->Module();
    EXPECT_EQ(module.sms.size(), 3u); // revision text and records 1 and 2
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

// Nothing enters the image before the whole configuration was read: a download cut off
// part way leaves the image as it was.
TEST(TransferAFailures, CablePulledDuringTheDownloadLeavesTheImageAsItWas) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    ResetImage(f.ws, false);
    const Tag_GlobalBuffer before = f.ws.Image;
    f.sent.clear();
    f.SilenceFrom("at+cmgr=3");
    EXPECT_FALSE(DownloadVariantA(f.ws, f.ui, "Load"));
    EXPECT_THAT(f.MessageTexts(), ElementsAre(f.Text(Texts::TransferFailed)));
    EXPECT_TRUE(f.ws.Image == before);
    EXPECT_FALSE(f.ws.ModuleReady);
    EXPECT_EQ(f.CountSent("at+cpbr="), 0);
}

TEST(TransferAEdges, EmptySmsTextIsStoredAsABlank) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    for (auto& s : f.ws.Image.SmsS)
        s.Descrizione.clear();
    const auto records = BuildRecordsA(f.ws.Image, FirmwareFamily::V11);
    const auto empty = std::find(records.begin(), records.end(), std::string());
    ASSERT_NE(empty, records.end());
    ASSERT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    EXPECT_EQ(f.sim->Module().sms.at(int(empty - records.begin()) + 2).text, " ");
}

// A Ctrl-Z typed into a text would end the message there and hand the rest to the
// module as a command; an Esc would abandon the message. The check before the upload
// refuses such a text, and the writer leaves them out all the same.
TEST(TransferAEdges, ControlCharactersThatEndAMessageAreNotSent) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    f.ws.Image.SmsS[1].Descrizione = "Door\x1a"
                                     "AT+CPBW=1\x1b open";
    EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr(f.Text(Texts::CheckRefusesUpload)));
    EXPECT_EQ(f.CountSent("at+cmgw"), 0);
    EXPECT_EQ(f.CountSent("AT+CPBW"), 0);
    EXPECT_EQ(SmsBodyText(f.ws.Image.SmsS[1].Descrizione), "DoorAT+CPBW=1 open");
}

// A line end in a number would end the write command and run the rest (here a call). The
// check before the upload refuses both numbers, naming them, before anything is erased; the
// writer leaves line ends out all the same.
TEST(TransferAEdges, LineEndsInANumberNeverReachTheCommand) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    f.ws.Image.NumeriTelefonici[0].Numero = "0212\r345";
    f.ws.Image.NumeriTelefonici[1].Numero = "\rATD112;";
    EXPECT_FALSE(UploadVariantA(f.ws, f.ui, "Send"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr(DefaultPhoneLabel(f.ws.Language, 1) + ", "));
    EXPECT_THAT(f.ui.messages[0].text, HasSubstr(DefaultPhoneLabel(f.ws.Language, 2) + ", "));
    EXPECT_EQ(f.CountSent("ATD"), 0);
    EXPECT_EQ(f.CountSent("at+cpbw"), 0);
    EXPECT_EQ(PhoneEntryTextA(1, f.ws.Image.NumeriTelefonici[0].Numero), "1,0212345,,TELNUM1");
}

TEST(TransferAEdges, AMessageIsReadPastEchoAndHeaderAndAnEmptySlotIsNothingStored) {
    ExchangeFixture f("A", "1.12");
    f.sim->Update([](sim::Faults&, sim::ModuleState& m, sim::ControllerState&) {
        m.sms[4] = {"STO UNSENT", "", "OS1=body text"};
        m.sms[5] = {"STO UNSENT", "", "OK"};
    });
    AtLink link(f.ws, f.ui);
    ASSERT_TRUE(CommOpen(f.ws.CommPort));
    const auto read = [&](int slot) {
        return ReadMessage(link, "at+cmgr=" + std::to_string(slot), {}, nullptr);
    };
    const ItemRead body = read(4);
    EXPECT_EQ(body.outcome, ReadOutcome::Value);
    EXPECT_EQ(body.value, (ItemValue{true, "OS1=body text", {}}));
    // A text that reads like a final result is still the text.
    EXPECT_EQ(read(5).value, (ItemValue{true, "OK", {}}));
    // An empty slot answers with a header of its own and no text: nothing is stored there.
    const ItemRead empty = read(9);
    EXPECT_EQ(empty.outcome, ReadOutcome::Value);
    EXPECT_EQ(empty.value, kNothingStored);
    f.SetFaults([](sim::Faults& x) { x.silent = true; });
    EXPECT_EQ(read(4).outcome, ReadOutcome::Silent);
}

TEST(TransferAQuestions, MissingFunctionIsAskedAndPutBackOrTheUploadStops) {
    for (const MessageButton answer : {ButtonYes, ButtonNo}) {
        SCOPED_TRACE(answer == ButtonYes ? "Yes" : "No");
        ExchangeFixture f("A", "1.12");
        FillSampleImage(f.ws.Image);
        for (auto& u : f.ws.Image.Uscite) {
            u.FP = 0;
            u.OUTRESERV = 0;
        }
        f.ui.answers = {answer};
        f.OriginalPace();
        const bool ok = UploadVariantA(f.ws, f.ui, "Send");
        ASSERT_FALSE(f.ui.messages.empty());
        EXPECT_EQ(f.ui.messages[0].text, f.Text(Texts::AskMissingFunction) + "\n" +
                                             f.Text(Texts::MissingFunctionDefault) + "\n" +
                                             f.Text(Texts::FunctionNameFp));
        EXPECT_EQ(f.ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo));
        EXPECT_EQ(ok, answer == ButtonYes);
        EXPECT_EQ(f.ws.Image.Uscite[0].FP, answer == ButtonYes ? 1 : 0);
        // Declined: stopped before anything was erased or written.
        EXPECT_EQ(f.CountSent("at+cmgd="), answer == ButtonYes ? 39 : 0);
        EXPECT_EQ(f.CountSent("at+cpbw="),
                  answer == ButtonYes ? 8 + int(BuildPhoneEntriesA(f.ws.Image).size()) : 0);
    }
}

TEST(TransferAQuestions, WithReservedOutputsAMissingFunctionIsOnlyConfirmed) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    for (auto& u : f.ws.Image.Uscite)
        u.CI = 0;
    f.ui.answers = {ButtonYes};
    EXPECT_TRUE(UploadVariantA(f.ws, f.ui, "Send"));
    EXPECT_EQ(f.ui.messages.at(0).text,
              f.Text(Texts::AskMissingFunction) + "\n" + f.Text(Texts::FunctionNameCi));
    for (const auto& u : f.ws.Image.Uscite)
        EXPECT_EQ(u.CI, 0);
}

} // namespace
