// How transfers pace themselves and what they believe: fast against standard timing, the
// fall-back for a device too slow for fast, verification switched off, and a module's
// error codes telling an empty slot from a refusal.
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

// Seconds of the fixture's clock that `transfer` takes.
double Seconds(ExchangeFixture& f, const std::function<bool()>& transfer) {
    const auto start = f.clock.Now();
    EXPECT_TRUE(transfer());
    return f.clock.SecondsSince(start);
}

// Fast goes on when an answer is complete: the same transfers with the same result, in a
// fraction of the fixed waits' time.
TEST(TransferPace, FastTakesAFractionOfTheFixedWaitsForTheSameResult) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        double seconds[2] = {};
        Tag_GlobalBuffer images[2];
        for (const ExchangeTiming timing : {ExchangeTiming::Standard, ExchangeTiming::Fast}) {
            ExchangeFixture f(kind, "1.12");
            f.ws.Settings.Timing = timing;
            FillSampleImage(f.ws.Image);
            const int i = int(timing);
            seconds[i] = Seconds(f, [&] { return UploadConfiguration(f.ws, f.ui, "Send"); });
            ResetImage(f.ws, false);
            seconds[i] += Seconds(f, [&] { return DownloadConfiguration(f.ws, f.ui, "Load"); });
            images[i] = WithoutTimers(f.ws.Image);
            EXPECT_THAT(f.MessageTexts(), IsEmpty());
        }
        EXPECT_TRUE(images[0] == images[1]);
        EXPECT_LT(seconds[int(ExchangeTiming::Fast)], 0.5 * seconds[int(ExchangeTiming::Standard)])
            << seconds[int(ExchangeTiming::Fast)] << " s against " << seconds[int(ExchangeTiming::Standard)];
    }
}

// A module still busy for a while after each answer misses a command sent at once: the
// step is made again at standard timing, and the rest of the transfer keeps a gap after
// every answer.
TEST(TransferPace, ADeviceTooSlowForFastGetsStandardTiming) {
    ExchangeFixture f("A", "1.12");
    FillSampleImage(f.ws.Image);
    ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
    ResetImage(f.ws, false);
    Tag_GlobalBuffer expected;
    ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
    expected = WithoutTimers(f.ws.Image);

    f.SetFaults([](sim::Faults& x) { x.ignoreSooner = 100ms; });
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        ResetImage(f.ws, false);
        if (upload)
            FillSampleImage(f.ws.Image);
        ASSERT_TRUE(upload ? UploadConfiguration(f.ws, f.ui, "Send")
                           : DownloadConfiguration(f.ws, f.ui, "Load"));
        EXPECT_THAT(f.MessageTexts(), IsEmpty());
        if (!upload) {
            EXPECT_TRUE(WithoutTimers(f.ws.Image) == expected);
        }
    }
}

TEST(TransferPace, WithoutVerificationEachItemIsReadOnceAndNothingReadBack) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind, "1.12");
        f.ws.Settings.VerifyTransfers = false;
        FillSampleImage(f.ws.Image);
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        // Fast lists the messages once, before deleting only those the module holds.
        EXPECT_LE(f.CountSent("at+cmgl") + f.CountSent("AT+CMGL"), 1);
        f.sent.clear();
        ResetImage(f.ws, false);
        ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
        const bool listed = std::string(kind) == "I-motorola";
        EXPECT_EQ(f.CountSent("at+cmgl") + f.CountSent("AT+CMGL"), listed ? 1 : 0);
        EXPECT_EQ(f.CountSent("AT+CPBR=1,") + f.CountSent("at+cpbr=1,"), std::string(kind) == "A" ? 0 : 1);
    }
}

// A communicator that was never programmed holds no records and no numbers: that is what
// its download gives, with success, whichever form the module gives an empty slot.
TEST(ModuleErrors, AnEmptyCommunicatorDownloadsAsEmpty) {
    struct Case {
        const char* name;
        std::string errorCommands;
        bool emptySlotOk;
    };
    const Case cases[] = {
        {"error codes", "", false},
        {"bare OK for an empty slot", "", true},
        {"no error codes: the module's count says empty", "+CMEE", false},
    };
    for (const char* kind : kKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.name);
            ExchangeFixture f(kind, "1.12");
            f.SetFaults([&](sim::Faults& x) {
                x.errorCommand = c.errorCommands;
                x.emptySlotOk = c.emptySlotOk;
            });
            ResetImage(f.ws, false);
            const Tag_GlobalBuffer reset = WithoutTimers(f.ws.Image);
            ASSERT_TRUE(DownloadConfiguration(f.ws, f.ui, "Load"));
            EXPECT_THAT(f.MessageTexts(), IsEmpty());
            EXPECT_TRUE(WithoutTimers(f.ws.Image) == reset);
        }
}

// A module that gives no error codes answers a refused read and an empty slot alike with
// "ERROR": its count of stored messages tells them apart.
TEST(ModuleErrors, ARefusedReadStillFailsWithoutErrorCodes) {
    for (const char* kind : {"A", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind, "1.12");
        FillSampleImage(f.ws.Image);
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        f.SetFaults([](sim::Faults& x) { x.errorCommand = "+CMEE,+CMGR"; });
        // The revision text is read with the same command: it alone is let through.
        f.beforeSend = [&f](const std::string& line) {
            f.SetFaults(
                [&](sim::Faults& x) { x.errorCommand = line == "at+cmgr=1<CR>" ? "+CMEE" : "+CMEE,+CMGR"; });
        };
        ResetImage(f.ws, false);
        const Tag_GlobalBuffer before = f.ws.Image;
        EXPECT_FALSE(DownloadConfiguration(f.ws, f.ui, "Load"));
        ASSERT_EQ(f.MessageTexts().size(), 1u);
        EXPECT_EQ(f.MessageTexts()[0].rfind(f.Text(Texts::TransferFailed), 0), 0u);
        EXPECT_TRUE(WithoutTimers(f.ws.Image) == WithoutTimers(before));
    }
}

} // namespace
