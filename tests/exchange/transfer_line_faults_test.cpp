// Transfers over a cable that loses, garbles or doubles one byte in either direction, slips
// a code of the module's own in between two lines, stalls or hangs up: each transfer ends
// with the right data (most, by reading or writing again) or fails and says so; none
// reports success over wrong data.
#include "base/texts.h"
#include "config/image.h"
#include "exchange/download.h"
#include "exchange/transfer_items.h"
#include "exchange/upload.h"
#include "simulator/line_faults.h"
#include "tests/exchange/exchange_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

// The sample configuration with other numbers and texts: what the communicator holds
// before an upload of the sample.
void FillOlderImage(Tag_GlobalBuffer& image) {
    FillSampleImage(image);
    image.NumeriTelefonici[0].Numero = "0399887766";
    image.NumeriTelefonici[3].Numero = "";
    image.NumeriTelefonici[5].Numero = "0345111222";
    image.Ingressi[0].SMSAttiv = "Old alarm 1";
    image.Uscite[1].Messaggio = "DOOR";
    image.Opzioni.Prefisso = "02";
}

// A download that gives back the image exactly, every fault off.
bool CleanDownload(ExchangeFixture& f, Tag_GlobalBuffer& out) {
    f.sim->SetLineFault({});
    f.sim->SetFaults({});
    f.beforeSend = nullptr;
    ResetImage(f.ws, false);
    const bool ok = DownloadConfiguration(f.ws, f.ui, "Load");
    out = WithoutTimers(f.ws.Image);
    return ok;
}

// The line fault, set when the first command starting with `prefix` is sent: bytes are then
// counted from that command on (its own bytes towards the device, its answer's from it).
void FaultAt(ExchangeFixture& f, const std::string& prefix, const sim::LineFault& fault) {
    auto set = std::make_shared<bool>(false);
    f.beforeSend = [&f, prefix, fault, set](const std::string& line) {
        if (!*set && line.rfind(prefix, 0) == 0) {
            *set = true;
            f.sim->SetLineFault(fault);
        }
    };
}

sim::LineFault Fault(const char* text) {
    return *sim::ParseLineFault(text);
}

// A communicator of `kind` holding the sample configuration, and what a clean download of it gives.
struct Holding {
    explicit Holding(const std::string& kind) : f(kind, "1.12") {
        FillSampleImage(f.ws.Image);
        EXPECT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        EXPECT_TRUE(CleanDownload(f, expected));
        f.ui.messages.clear();
        f.sent.clear();
    }
    ExchangeFixture f;
    Tag_GlobalBuffer expected;
};

// A fault aimed at one answer: the download reads it again and gives what a clean line gives.
struct AimedFault {
    const char* name;
    const char* kind;
    const char* command; // the fault's bytes are counted from this command on
    const char* fault;
};

class AimedFaults : public testing::TestWithParam<AimedFault> {};

TEST_P(AimedFaults, AreReadAgainUntilTheDataIsRight) {
    const auto& c = GetParam();
    Holding h(c.kind);
    FaultAt(h.f, c.command, Fault(c.fault));
    ResetImage(h.f.ws, false);
    ASSERT_TRUE(DownloadConfiguration(h.f.ws, h.f.ui, "Load"));
    EXPECT_THAT(h.f.MessageTexts(), IsEmpty());
    EXPECT_TRUE(h.f.sim->LineFaultHappened());
    EXPECT_TRUE(WithoutTimers(h.f.ws.Image) == h.expected);
    EXPECT_EQ(h.f.ws.Image.NumeriTelefonici[1].Numero, "+393351234567");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AimedFaults,
    testing::Values(
        // "at+cpbr=2<CR>", "<CR><LF>", "+CPBR: 2,\"+39" and then the digit 3, turned into an "s"
        // ("+39s3...": not a number, read again at once).
        AimedFault{"ALetterInAPhoneNumber", "A", "at+cpbr=2", "from:flip@25:0x40"},
        // "+3933123455": still a number; the listing, its second read, disagrees.
        AimedFault{"ADigitLostFromANumber", "A", "at+cpbr=2", "from:drop@26"},
        // The reader must not take the half line as the answer and shift every later one.
        AimedFault{"AStallInsideAListingLine", "I-motorola", "AT+CPBR=1,200", "from:stall@40:3000"},
        AimedFault{"ARingBetweenAHeaderAndItsText", "I-ericsson", "AT+CMGR=5", "from:urc@20:RING"}),
    [](const auto& info) { return info.param.name; });

TEST(TransferLineFaults, AGarbledListingHeaderIsNoGapInThePhoneBook) {
    Holding h("I-ericsson");
    // The "R" of the third line's "+CPBR:" (echo, CR LF, two lines of the listing before it).
    h.f.beforeSend = [&h, set = false](const std::string& line) mutable {
        if (!set && line.rfind("AT+CPBR=1,100", 0) == 0) {
            set = true;
            const auto book = h.f.sim->Module().phoneBooks.at("SM");
            std::size_t at = std::string("AT+CPBR=1,100\r\r\n").size();
            auto it = book.begin();
            for (int n = 0; n < 2; ++n, ++it)
                at += ("+CPBR: " + std::to_string(it->first) + ",\"" + it->second.number + "\"," +
                       std::to_string(it->second.type) + ",\"" + it->second.text + "\"\r\n")
                          .size();
            h.f.sim->SetLineFault(Fault(("from:flip@" + std::to_string(at + 4) + ":0x01").c_str()));
        }
    };
    ResetImage(h.f.ws, false);
    ASSERT_TRUE(DownloadConfiguration(h.f.ws, h.f.ui, "Load"));
    EXPECT_TRUE(h.f.sim->LineFaultHappened());
    EXPECT_TRUE(WithoutTimers(h.f.ws.Image) == h.expected);
}

TEST(TransferLineFaults, ATextByteLostOnItsWayToTheModuleIsWrittenAgain) {
    for (const char* kind : {"A", "I-motorola", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        Holding h(kind);
        ResetImage(h.f.ws, false);
        FillSampleImage(h.f.ws.Image);
        h.f.ws.Image.Ingressi[2].SMSAttiv = "Allarme zona 3 attivo";
        h.f.ws.Image.SmsS[3].Descrizione = "Allarme zona 3 attivo";
        FaultAt(h.f, "Allarme zona 3", Fault("to:drop@10"));
        ASSERT_TRUE(UploadConfiguration(h.f.ws, h.f.ui, "Send"));
        EXPECT_THAT(h.f.MessageTexts(), IsEmpty());
        EXPECT_TRUE(h.f.sim->LineFaultHappened());
        bool stored = false;
        for (const auto& [index, message] : h.f.sim->Module().sms) {
            EXPECT_EQ(message.text.find("Allarme zoa"), std::string::npos) << "message " << index;
            stored = stored || message.text == "Allarme zona 3 attivo";
        }
        EXPECT_TRUE(stored);
    }
}

// The checks refuse what a garbled byte makes, never what a configuration may hold: the
// phone numbers page lets "+" be typed anywhere, and files and archives keep blanks.
TEST(TransferLineFaults, NumbersWithBlanksOrAPlusInsideAreNoGarble) {
    for (const char* kind : {"A", "I-motorola", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(kind, "1.12");
        FillSampleImage(f.ws.Image);
        f.ws.Image.NumeriTelefonici[1].Numero = "+39 335 1234567";
        f.ws.Image.NumeriTelefonici[2].Numero = "0212+34";
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        Tag_GlobalBuffer got;
        ASSERT_TRUE(CleanDownload(f, got));
        EXPECT_THAT(f.MessageTexts(), IsEmpty());
        EXPECT_EQ(got.NumeriTelefonici[1].Numero, "+39 335 1234567");
        EXPECT_EQ(got.NumeriTelefonici[2].Numero, "0212+34");
    }
}

TEST(TransferLineFaults, AHangUpFailsTheTransferAndSaysSo) {
    for (const char* kind : {"A", "I-motorola", "I-ericsson"}) {
        SCOPED_TRACE(kind);
        Holding h(kind);
        const Tag_GlobalBuffer before = h.f.ws.Image;
        h.f.sim->SetLineFault(Fault("hangup@300"));
        EXPECT_FALSE(DownloadConfiguration(h.f.ws, h.f.ui, "Load"));
        EXPECT_EQ(h.f.MessageTexts().size(), 1u);
        EXPECT_TRUE(h.f.sim->HungUp());
    }
}

// Every kind of fault at bytes spread over the transfer, in each direction.
struct SweepCase {
    const char* kind;
    bool upload;
};

class TransferFaultSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(TransferFaultSweep, RightDataOrAMessageNeverWrongData) {
    const auto& c = GetParam();
    // A clean run first: how many bytes each direction carries, and what is right.
    sim::Stats clean;
    Tag_GlobalBuffer expected;
    {
        ExchangeFixture f(c.kind, "1.12");
        FillOlderImage(f.ws.Image);
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        if (c.upload)
            FillSampleImage(f.ws.Image);
        const sim::Stats before = f.sim->GetStats();
        ASSERT_TRUE(c.upload ? UploadConfiguration(f.ws, f.ui, "Send")
                             : DownloadConfiguration(f.ws, f.ui, "Load"));
        clean = f.sim->GetStats();
        clean.bytesIn -= before.bytesIn;
        clean.bytesOut -= before.bytesOut;
        ASSERT_TRUE(CleanDownload(f, expected));
    }
    int right = 0, failed = 0, runs = 0;
    const char* kinds[] = {"drop", "flip", "dup"};
    std::vector<sim::LineFault> faults;
    for (const double at : {0.15, 0.5, 0.85}) {
        const auto in = std::uint64_t(double(clean.bytesIn) * at);
        const auto out = std::uint64_t(double(clean.bytesOut) * at);
        for (const std::string k : kinds) {
            const std::string mask = k == "flip" ? ":0x10" : "";
            faults.push_back(Fault(("to:" + k + "@" + std::to_string(in) + mask).c_str()));
            faults.push_back(Fault(("from:" + k + "@" + std::to_string(out) + mask).c_str()));
        }
        faults.push_back(Fault(("from:urc@" + std::to_string(out) + ":RING").c_str()));
        faults.push_back(Fault(("from:stall@" + std::to_string(out) + ":3000").c_str()));
    }
    for (const auto& fault : faults) {
        SCOPED_TRACE(sim::LineFaultText(fault));
        ExchangeFixture f(c.kind, "1.12");
        FillOlderImage(f.ws.Image);
        ASSERT_TRUE(UploadConfiguration(f.ws, f.ui, "Send"));
        FillSampleImage(f.ws.Image);
        f.ui.messages.clear();
        f.sim->SetLineFault(fault);
        if (!c.upload)
            ResetImage(f.ws, false);
        const bool ok =
            c.upload ? UploadConfiguration(f.ws, f.ui, "Send") : DownloadConfiguration(f.ws, f.ui, "Load");
        EXPECT_TRUE(f.sim->LineFaultHappened());
        Tag_GlobalBuffer got = WithoutTimers(f.ws.Image);
        if (ok && c.upload) {
            ASSERT_TRUE(CleanDownload(f, got));
        }
        ++runs;
        if (!ok) {
            ++failed;
            EXPECT_EQ(f.MessageTexts().size(), 1u) << "a failure says so, once";
            continue;
        }
        EXPECT_THAT(f.MessageTexts(), IsEmpty());
        EXPECT_TRUE(got == expected) << "success over wrong data";
        right += got == expected;
    }
    // Most of them mend by reading or writing again.
    EXPECT_GE(right, runs * 3 / 4) << right << " right, " << failed << " failed of " << runs;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransferFaultSweep,
                         testing::Values(SweepCase{"A", false}, SweepCase{"A", true},
                                         SweepCase{"I-motorola", false}, SweepCase{"I-motorola", true},
                                         SweepCase{"I-ericsson", false}, SweepCase{"I-ericsson", true}),
                         [](const auto& info) {
                             std::string name =
                                 std::string(info.param.kind) + (info.param.upload ? "Upload" : "Download");
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
