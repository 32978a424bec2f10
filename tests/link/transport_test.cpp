/*
 * Tests the AT link layer against the simulator. Covered are sending, reading lines and raw
 * controller bytes, what counts as an answer to queries and commands, and their time limits. It
 * also covers quiet waits, port open errors, progress steps, the firmware check, module
 * identification, controller board commands, the credit query, and escaping and masking in the
 * trace. Every link comes from the fixture and is opened with AtEnsureOpen, except where the
 * function under test opens it itself. Durations are measured with the fixture's Now() and
 * SecondsSince.
 */
#include "base/texts.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "link/trace.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(AtSend, VariantAAppendsCrVariantISendsTheLiteral) {
    SimFixture a("A");
    AtLink la = a.Link();
    ASSERT_TRUE(AtEnsureOpen(la));
    AtSend(la, "at+cmgr=1");
    AtSend(la, "");
    SimFixture i("I-ericsson");
    AtLink li = i.Link();
    ASSERT_TRUE(AtEnsureOpen(li));
    AtSend(li, "AT+CPBR=1,200\r");
    AtSend(li, "");
    EXPECT_EQ(a.sent, (std::vector<std::string>{"at+cmgr=1<CR>", "<CR>"}));
    EXPECT_EQ(i.sent, (std::vector<std::string>{"AT+CPBR=1,200<CR>", "<CR>"}));
}

TEST(AtSend, ThrowsAwayAnUnsolicitedLineWaitingBeforeTheCommand) {
    SimFixture f("A");
    f.Faults([](sim::Faults& x) {
        x.unsolicited = true;
        x.unsolicitedEvery = 1s;
    });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    CommInQueue(f.ws.CommPort); // the line starts counting
    // After 1.5 s one unsolicited line has arrived at the 1 s mark. AtSend must throw it away, or
    // the two reads below would return it instead of the echo and OK.
    f.clock.SleepFor(1500ms);
    ASSERT_GT(CommInQueue(f.ws.CommPort), 0) << "RING is waiting";
    AtSend(link, "AT");
    std::string echo, answer;
    ASSERT_TRUE(AtReadLine(link, echo));
    ASSERT_TRUE(AtReadLine(link, answer));
    EXPECT_EQ(echo, "AT");
    EXPECT_EQ(answer, "OK");
}

TEST(AtReadLine, LongStoredTextComesIn65AndTheRest) {
    SimFixture f("A");
    // Stored message 2 holds 70 characters of text.
    f.Module([](sim::ModuleState& m) { m.sms[2] = {"STO UNSENT", "", std::string(70, 'L')}; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    AtSend(link, "at+cmgr=2");
    std::vector<std::string> lines;
    // The loop ends at the first failed read, which is the time-out after OK.
    for (std::string line; AtReadLine(link, line);)
        lines.push_back(line);
    // The 70 characters arrive as a 65-character line followed by a 5-character line.
    EXPECT_EQ(lines, (std::vector<std::string>{"at+cmgr=2", "+CMGR: \"STO UNSENT\",\"\",",
                                               std::string(65, 'L'), std::string(5, 'L'), "OK"}));
}

TEST(AtReadLine, SilenceKeepsTheOldValueLongLineKeepsThePartial) {
    SimFixture f("A");
    f.Faults([](sim::Faults& x) { x.silent = true; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    std::string out = "previous";
    const auto start = f.Now();
    // A silent line fails after the 2-second character time-out. The out string keeps its old
    // value.
    EXPECT_FALSE(AtReadLine(link, out));
    EXPECT_EQ(out, "previous");
    EXPECT_NEAR(f.SecondsSince(start), 2.0, 0.01);
    // AtReadLongLine, unlike AtReadLine, overwrites out with the partial line it got, which here
    // is empty.
    EXPECT_FALSE(AtReadLongLine(link, out));
    EXPECT_EQ(out, "");
}

TEST(AtQuery, EchoOnEricssonGivesTheManufacturer) {
    SimFixture f("I-ericsson");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    // The Ericsson module is reached through the controller, so pass-through is entered first.
    ASSERT_TRUE(BoardEnter(link, false));
    std::string out;
    // The echo is passed over, and the query gives the text line of the answer.
    EXPECT_TRUE(AtQuery(link, "AT+CGMI\r", out));
    EXPECT_EQ(out, "ERICSSON");
}

TEST(AtQuery, ModuleAnsweringOnlyOkFailsAfterTheTimeLimit) {
    SimFixture f("A");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    std::string out;
    const auto start = f.Now();
    // ATH gets only its echo and OK, so no text answer ever comes. The query fails after more than
    // 10 s and less than 13 s.
    EXPECT_FALSE(AtQuery(link, "ATH", out)); // echo and OK: both passed over
    EXPECT_GT(f.SecondsSince(start), 10.0);
    EXPECT_LT(f.SecondsSince(start), 13.0);
}

TEST(AtQuery, ErrorAnswerIsAFailure) {
    SimFixture f("A");
    f.Faults([](sim::Faults& x) { x.errorCommand = "+CGMI"; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    std::string out;
    EXPECT_FALSE(AtQuery(link, "AT+CGMI", out));
    // An ERROR answer fails the query, yet it is still left in out.
    EXPECT_EQ(out, "ERROR");
}

TEST(AtCommand, ErrorEndsAtOnceOkSucceedsSilenceTakesTwelveSeconds) {
    SimFixture f("A");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    auto start = f.Now();
    // OK ends the command at once with true.
    EXPECT_TRUE(AtCommand(link, "AT+CMGF=1"));
    EXPECT_LT(f.SecondsSince(start), 0.5);

    f.Faults([](sim::Faults& x) { x.errorCommand = "+CSQ"; });
    start = f.Now();
    EXPECT_FALSE(AtCommand(link, "AT+CSQ"));
    EXPECT_LT(f.SecondsSince(start), 0.5) << "no waiting for the time limit";

    f.Faults([](sim::Faults& x) { x.silent = true; });
    start = f.Now();
    EXPECT_FALSE(AtCommand(link, "AT"));
    // Silence takes the full 12-second limit.
    EXPECT_NEAR(f.SecondsSince(start), 12.0, 0.1);
}

// The module's echo comes first; a command holding "ok" (a name, say), even one long
// enough to be echoed in two lines, is not answered by its own echo.
TEST(AtCommand, EchoHoldingOkIsNotTheAnswer) {
    SimFixture f("A");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    // With CPBW answering ERROR, a true result could only come from reading "ok" in "Brook" in the
    // echo. The two false results show the echo is never taken as the answer.
    f.Faults([](sim::Faults& x) { x.errorCommand = "+CPBW"; });
    EXPECT_FALSE(AtCommand(link, "at+cpbw=1,\"0212345678\",129,\"" + std::string(40, 'x') + " Brook\""));
    EXPECT_FALSE(AtCommand(link, "at+cpbw=1,\"0212345678\",129,\"Brook\""));
    f.Faults([](sim::Faults& x) { x.errorCommand.clear(); });
    EXPECT_TRUE(AtCommand(link, "at+cpbw=1,\"0212345678\",129,\"Brook\""));
}

TEST(AtCommand, SlowRepliesWithinTheCharacterTimeOutStillArrive) {
    SimFixture f("A");
    // 1800 ms stays within the character time-out, but 2500 ms does not. Together with the 2.0 s
    // measured in SilenceKeepsTheOldValue, this puts the time-out between those two delays.
    f.Faults([](sim::Faults& x) { x.replyDelay = 1800ms; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    EXPECT_TRUE(AtCommand(link, "AT"));
    f.Faults([](sim::Faults& x) { x.replyDelay = 2500ms; });
    std::string out;
    AtSend(link, "AT+CGMI");
    ASSERT_TRUE(AtReadLine(link, out)); // the echo comes at once
    EXPECT_FALSE(AtReadLine(link, out)) << "the answer comes after the character time-out";
}

TEST(AtReadBytes, ControllerGreetsWithPrgAndChecksum233) {
    SimFixture f("I-motorola");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    AtSend(link, "?");
    BoardBuffer buffer{};
    // With the check on, three bytes are read plus one more byte stored after them at index 3.
    ASSERT_TRUE(AtReadBytes(link, buffer, 3, true));
    EXPECT_EQ(BoardBytesToText(buffer, 0, 3), "PRG");
    EXPECT_EQ(buffer[3], 233);
}

TEST(AtReadBytes, NothingArrivingIsAFailureWithOrWithoutCheck) {
    SimFixture f("I-motorola");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    AtSend(link, "x"); // not a controller command: no answer
    BoardBuffer buffer{};
    // "x" gets no answer, so reading three bytes fails even without the check byte.
    EXPECT_FALSE(AtReadBytes(link, buffer, 3, false));
}

TEST(AtWaitQuiet, QuietModuleAnswersNothingToBareReturns) {
    SimFixture f("A");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    f.ws.Polling.PollRun = true; // as inside the polling thread: reads for more than 2 seconds
    const auto start = f.Now();
    EXPECT_TRUE(AtWaitQuiet(link));
    // With PollRun set the wait lasts 6 s. Without it the wait lasts 4 s, which is 2 s less.
    EXPECT_NEAR(f.SecondsSince(start), 6.0, 0.1);
    f.ws.Polling.PollRun = false; // no polling thread: one read after the wake-up
    const auto again = f.Now();
    EXPECT_TRUE(AtWaitQuiet(link));
    EXPECT_NEAR(f.SecondsSince(again), 4.0, 0.1);
}

TEST(AtWaitQuiet, AnyTextAfterTheBareReturnsMeansNotQuiet) {
    SimFixture f("A");
    f.Faults([](sim::Faults& x) {
        x.unsolicited = true;
        x.unsolicitedEvery = 1s;
        x.unsolicitedLines = {"CONNECT 9600"}; // a data call holds the line
    });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    f.ws.Polling.PollRun = true;
    const auto start = f.Now();
    EXPECT_FALSE(AtWaitQuiet(link));
    // A text line after the bare returns ends the wait at once with false, well before the 6 s
    // that a quiet line takes.
    EXPECT_LT(f.SecondsSince(start), 3.0) << "ends as soon as a line arrives";
}

// A module announces calls and registration changes on its own: that is no answer to the
// bare carriage returns, and the line counts as quiet. Codes every second do not keep the
// reads going either.
TEST(AtWaitQuiet, UnsolicitedCodesLeaveTheLineQuiet) {
    SimFixture f("A");
    f.Faults([](sim::Faults& x) {
        x.unsolicited = true;
        x.unsolicitedEvery = 700ms;
    });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    f.ws.Polling.PollRun = true;
    const auto start = f.Now();
    EXPECT_TRUE(AtWaitQuiet(link));
    // Unsolicited codes every 700 ms still give a quiet result, and in less than 7 s, so they
    // neither count as an answer nor stretch the wait.
    EXPECT_LT(f.SecondsSince(start), 7.0);
}

TEST(AtEnsureOpen, MissingPortShowsText119NamingTheDevice) {
    SimFixture f("A");
    // Dropping the provider makes the open use the device path, which does not exist.
    f.ws.CommPort.Provider.reset();
    f.ws.CommPort.DevicePath = "/nonexistent/ttyKELM";
    AtLink link = f.Link();
    EXPECT_FALSE(AtEnsureOpen(link));
    ASSERT_EQ(f.MessageTexts().size(), 1u);
    // The single message starts with the port-not-available text, then a newline, the device path
    // and ": ". Whatever follows is not checked.
    EXPECT_EQ(f.MessageTexts()[0].rfind(f.ws.Text(Texts::PortNotAvailable) + "\n/nonexistent/ttyKELM: ", 0),
              0u);
    EXPECT_EQ(f.ws.CommPort.LastError, kOpenFailedText);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST(Progress, EverySendAndCompletedReadIsOneStepWhileActive) {
    SimFixture f("A");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    EXPECT_TRUE(AtCommand(link, "AT"));
    // While ProgressActive is false, no progress step is recorded.
    EXPECT_TRUE(f.ui.progress.empty());
    f.ws.ProgressActive = true;
    EXPECT_TRUE(AtCommand(link, "AT")); // send, echo, OK
    // One AT command gives three steps: the send, the echo read and the OK read.
    EXPECT_EQ(f.ui.progress.size(), 3u);
}

// One firmware case: the firmware selected for the customer, the simulator's firmware, the
// expected FirmwareCheck result, and the selection expected afterwards.
struct FirmwareCase {
    const char* name;
    const char* selected;
    const char* device;
    int result;
    const char* after;
};

class Firmware : public testing::TestWithParam<FirmwareCase> {};

TEST_P(Firmware, CheckComparesFamiliesAndTakesTheDeviceVersion) {
    const auto& c = GetParam();
    SimFixture f("A", c.device);
    f.ws.CurrentCustomer.Rel_firmware = c.selected;
    AtLink link = f.Link();
    // FirmwareCheck opens the link itself. The cases give 0 for 1.00 against 1.05 and for 1.10
    // against 1.15. They give 1 for 1.00 against 1.12 and for 1.19 against 1.09, where the
    // device's version replaces the selection. An unknown selection of 2.00 gives 1 and is kept as
    // it was.
    EXPECT_EQ(FirmwareCheck(link), c.result);
    EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware.str(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Families, Firmware,
                         testing::Values(FirmwareCase{"SameOld", "1.00", "1.05", 0, "1.05"},
                                         FirmwareCase{"NewerDevice", "1.00", "1.12", 1, "1.12"},
                                         FirmwareCase{"SameNew", "1.10", "1.15", 0, "1.15"},
                                         FirmwareCase{"OlderDevice", "1.19", "1.09", 1, "1.09"},
                                         FirmwareCase{"UnknownSelection", "2.00", "1.05", 1, "2.00"},
                                         FirmwareCase{"ThreeDigits", "1.1", "1.1", 0, "1.10"}),
                         [](const auto& info) { return info.param.name; });

TEST(FirmwareCheck, ForeignSilentAndEmptyAnswers) {
    {
        SimFixture f("A");
        // A text in stored message 1 that is not a version in the expected form gives
        // FirmwareForeign.
        f.Module([](sim::ModuleState& m) { m.sms[1].text = "ACME controller rev. 1.10"; });
        AtLink link = f.Link();
        EXPECT_EQ(FirmwareCheck(link), FirmwareForeign);
    }
    {
        SimFixture f("A");
        f.Module([](sim::ModuleState& m) { m.sms.erase(1); }); // "+CMGR: 0,,0": last line OK
        AtLink link = f.Link();
        EXPECT_EQ(FirmwareCheck(link), FirmwareForeign);
        // When message 1 is missing, the selection reads 1.10 afterwards.
        EXPECT_EQ(f.ws.CurrentCustomer.Rel_firmware.str(), "1.10");
    }
    for (const ExchangeTiming timing : {ExchangeTiming::Standard, ExchangeTiming::Fast}) {
        SimFixture f("A");
        f.Faults([](sim::Faults& x) { x.silent = true; });
        AtLink link = f.Link();
        link.timing = timing;
        const auto start = f.Now();
        EXPECT_EQ(FirmwareCheck(link), FirmwareNoAnswer);
        // Fast gives up after a character time-out, then tries once more at standard timing
        // once the line has stayed silent.
        EXPECT_LT(f.SecondsSince(start), timing == ExchangeTiming::Standard ? 7.0 : 11.0);
    }
    {
        SimFixture f("A");
        f.ws.CommPort.Provider.reset();
        f.ws.CommPort.DevicePath = "/nonexistent/ttyKELM";
        AtLink link = f.Link();
        // A port that cannot be opened also gives FirmwareNoAnswer, not an error of its own.
        EXPECT_EQ(FirmwareCheck(link), FirmwareNoAnswer);
    }
}

TEST(ModuleIdentify, MotorolaAnswersArePickedApart) {
    SimFixture f("I-motorola");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    ModuleInfo info;
    // Index 3 of the info holds the serial number, as the Ericsson case shows. With the flags
    // true, false, this call has already left pass-through by the time it returns.
    ASSERT_TRUE(ModuleIdentify(link, info, true, false));
    EXPECT_EQ(info[0], "MOTOROLA CE, COPYRIGHT 2000");
    EXPECT_EQ(info[1], "G20 EU");
    EXPECT_EQ(info[2], "G20_G_0C.11.45R");
    EXPECT_EQ(info[3], "004400013805666");
    EXPECT_EQ(info[4], "222015602123456");
    EXPECT_EQ(info[5], "I TIM");
    EXPECT_FALSE(f.sim->Board().passThrough) << "left pass-through";
}

// The Ericsson module answers the model query with its product number, so the model
// shows that number; the 16-digit IMEISV is shown as it comes.
TEST(ModuleIdentify, EricssonAnswersAreShownAsTheyCome) {
    SimFixture f("I-ericsson");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    ModuleInfo info;
    // With the flags false, true, pass-through is still on when the call returns, as the final
    // check shows.
    ASSERT_TRUE(ModuleIdentify(link, info, false, true));
    EXPECT_EQ(info[0], "ERICSSON");
    EXPECT_EQ(info[1], "6100501-BV");
    EXPECT_EQ(info[2], "R2A009prgCXC1122112");
    EXPECT_EQ(info[3], "3512345678901201");
    EXPECT_EQ(info[4], "222015602123456");
    EXPECT_EQ(info[5], "I TIM");
    EXPECT_TRUE(f.sim->Board().passThrough) << "the caller leaves";
}

TEST(ModuleIdentify, FailsOnlyWhenTheControllerRefusesPassThrough) {
    SimFixture f("I-motorola");
    f.Faults([](sim::Faults& x) { x.refusePassThrough = true; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    ModuleInfo info;
    // Refusing pass-through is the one failure here.
    EXPECT_FALSE(ModuleIdentify(link, info, true, false));
    f.Faults([](sim::Faults& x) {
        x.refusePassThrough = false;
        x.errorCommand = "+CGMM";
    });
    // An ERROR to the model query only leaves that field empty. The other answers are still filled
    // in and the call succeeds.
    EXPECT_TRUE(ModuleIdentify(link, info, true, false));
    EXPECT_EQ(info[0], "MOTOROLA CE, COPYRIGHT 2000");
    EXPECT_EQ(info[1], "");
}

TEST(Board, VersionRulesAndLeaving) {
    struct Case {
        const char* firmware;
        bool result;
        const char* text;
    } cases[] = {{"1.10", true, "1.10"}, {"1.05", false, "1.05"}, {"1.25", true, "1.25"}};
    for (const auto& c : cases) {
        SimFixture f("I-motorola", c.firmware);
        AtLink link = f.Link();
        std::string version;
        // BoardVersion opens the link itself. Firmware 1.05 gives false with no message, while
        // 1.10 and 1.25 give true with one message each. The version text is filled in every case.
        EXPECT_EQ(BoardVersion(link, version, true), c.result) << c.firmware;
        EXPECT_EQ(version, c.text);
        EXPECT_EQ(f.ui.messages.size(), std::string(c.firmware) == "1.05" ? 0u : 1u) << "warned above 1.09";
    }
    SimFixture f("I-motorola");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    // Entering and then leaving pass-through turns it off in the simulated board.
    ASSERT_TRUE(BoardEnter(link, true));
    EXPECT_TRUE(BoardLeave(link));
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST(CreditQuery, ShowsTheNetworkAnswerFromItsFirstQuote) {
    SimFixture f("I-ericsson");
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    EXPECT_TRUE(CreditQuery(link, true, false));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    // The message keeps the network's answer from its first quote onward, including the trailing
    // ",15".
    EXPECT_EQ(f.ui.messages[0].text, "\"Credito residuo 12,50 EUR\",15");
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Information);
    EXPECT_FALSE(f.sim->Board().passThrough);
}

TEST(Trace, EscapesControlBytesAndMasksPins) {
    // Carriage return, line feed and SUB are shown by name, and the byte 0xFE as <FE>.
    EXPECT_EQ(EscapeTrace(std::string("AT\r\n\x1A\xFE", 6)), "AT<CR><LF><SUB><FE>");
    EXPECT_EQ(MaskSecrets("AT+CPIN=\"1234\"\r"), "AT+CPIN=\"****\"\r");
    // Secrets are replaced by four stars whatever their length, so the five-digit CLCK password
    // also becomes "****". Quoted and unquoted values are both masked, and so is a quote that is
    // never closed.
    EXPECT_EQ(MaskSecrets("at+clck=\"SC\",0,\"98765\""), "at+clck=\"SC\",0,\"****\"");
    EXPECT_EQ(MaskSecrets("AT+CPIN=1234"), "AT+CPIN=****");
    EXPECT_EQ(MaskSecrets("AT+CPIN=\"12"), "AT+CPIN=\"****");
    EXPECT_EQ(MaskSecrets("AT+CSQ"), "AT+CSQ");
}

} // namespace
