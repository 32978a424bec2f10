#include "base/texts.h"
#include "link/at_transport.h"
#include "link/module_queries.h"
#include "link/polling.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;

struct PollFixture : SimFixture {
    std::atomic<int> messages{0};

    explicit PollFixture(const std::string& kind = "A") : SimFixture(kind) {
        ws.Polling.OnPollMessage = [this] {
            ++messages;
            clock.Notify();
        };
    }
    ~PollFixture() { StopPolling(ws, ui); }

    // Waits (in virtual time) for the thread's next n messages.
    bool WaitMessages(int n, Clock::Duration limit = 120s) {
        const int target = messages + n;
        return clock.WaitUntil(clock.Now() + limit, [&] { return messages >= target; });
    }
    LcdView Handle() { return OnPollMessage(ws); }
};

// Opens nothing: the cable was pulled while the port was borrowed.
class RefusingProvider final : public DeviceProvider {
public:
    std::unique_ptr<CommDevice> Open(const std::string&, const LineSettings&, Clock&,
                                     std::string& error) override {
        error = "Port not available";
        return nullptr;
    }
};

TEST(PollView, SignalPictureTable) {
    struct Case {
        const char* line;
        std::optional<std::string> picture;
    } cases[] = {
        {"+CSQ: 17,99", "lcd-sign6.bmp"},
        {"+CSQ: 5,99", "lcd-sign2.bmp"},
        {"+CSQ: 0,0", "lcd-sign1.bmp"},
        {"+CSQ: 3,99", "lcd-sign1.bmp"},
        {"+CSQ: 4,99", "lcd-sign2.bmp"},
        {"+CSQ: 27,99", "lcd-sign9.bmp"},
        {"+CSQ: 28,99", "lcd-sign10.bmp"},
        {"+CSQ: 31, 99", "lcd-sign10.bmp"},
        {"+CSQ: 32,99", ""},
        {"+CSQ: 99,99", ""},
        {"+CSQ: -1,99", std::nullopt},
        {"+CSQ:123,99", "lcd-sign8.bmp"}, // only "23" is read
        {"OK", "lcd-sign1.bmp"},          // no comma: not a number, counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignalPictureName(SignalValue(c.line)), c.picture) << c.line;
}

TEST(PollView, LinesAndPictureForEachStatus) {
    SimFixture f;
    const auto text = [&](int n) { return f.ws.Text(n); };
    PollResult r;
    r.Status = 0;
    r.SignalLine = "+CSQ: 17,99";
    r.OperatorLine = "+COPS: 0,0,\"I TIM\"";
    LcdView v = PollMessageView(r, text, "/run/BITMAP/");
    EXPECT_EQ(v.line1, "");
    EXPECT_EQ(v.line2, "I TIM");
    EXPECT_EQ(v.picture, "/run/BITMAP/lcd/lcd-sign6.bmp");
    EXPECT_TRUE(v.moduleReady);

    r.OperatorLine = "+COPS: 0";
    v = PollMessageView(r, text, "/run/BITMAP/");
    EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdIdle1));
    EXPECT_EQ(v.line2, f.ws.Text(Texts::LcdIdle2));
    EXPECT_EQ(v.picture, "");
    EXPECT_TRUE(v.moduleReady);

    r.SignalLine = "+CSQ: -5,99"; // out of range: the picture is left alone
    r.OperatorLine = "+COPS: 0,0,\"vodafone IT\"";
    v = PollMessageView(r, text, "/run/BITMAP/");
    EXPECT_FALSE(v.picture.has_value());
    EXPECT_EQ(v.line2, "vodafone IT");

    r.Status = 1;
    v = PollMessageView(r, text, "/run/BITMAP/");
    EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdLineBusy1));
    EXPECT_EQ(v.line2, f.ws.Text(Texts::LcdLineBusy2));
    EXPECT_EQ(v.picture, "");
    EXPECT_FALSE(v.moduleReady);

    r.Status = 2;
    v = PollMessageView(r, text, "/run/BITMAP/");
    EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdNoAnswer1));
    EXPECT_EQ(v.line2, f.ws.Text(Texts::LcdNoAnswer2));
    EXPECT_FALSE(v.moduleReady);
}

TEST(Polling, HealthyModuleGivesOperatorSignalAndIdentity) {
    PollFixture f;
    const auto panel = StartStopPolling(f.ws, f.ui, true);
    EXPECT_TRUE(panel.visible);
    EXPECT_FALSE(panel.lcd.has_value());
    const auto start = f.Now();
    ASSERT_TRUE(f.WaitMessages(1));
    const double cycle = f.SecondsSince(start);
    EXPECT_GT(cycle, 6.0) << "about six seconds go to making sure the line is quiet";
    const LcdView v = f.Handle();
    EXPECT_EQ(v.line1, "");
    EXPECT_EQ(v.line2, "I TIM");
    EXPECT_EQ(v.picture, "/run/BITMAP/lcd/lcd-sign6.bmp");
    EXPECT_TRUE(f.ws.ModuleReady);
    const ModuleInfo info = PolledModuleInfo(f.ws);
    EXPECT_EQ(info[0], "TC35");
    EXPECT_EQ(info[1], "SIEMENS");
    EXPECT_EQ(info[2], "REVISION 02.10");
    EXPECT_EQ(info[3], "351234567890123");
    EXPECT_EQ(info[4], "89390100001234567890");
    EXPECT_FALSE(f.ws.Polling.ModuleIdentityNeeded);
    EXPECT_EQ(LastPollResult(f.ws).SignalLine, "+CSQ: 17,99") << "the echo at+csq is not the answer";
}

struct SignalCase {
    int rssi;
    bool noNetwork;
    std::optional<std::string> picture;
    bool idleTexts;
};

class PollingSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(PollingSignal, PictureAndTextsFollowTheModule) {
    const auto& c = GetParam();
    PollFixture f;
    f.Module([&](sim::ModuleState& m) { m.rssi = c.rssi; });
    f.Faults([&](sim::Faults& x) { x.noNetwork = c.noNetwork; });
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.WaitMessages(1));
    const LcdView v = f.Handle();
    EXPECT_EQ(v.picture, c.picture);
    if (c.idleTexts) {
        EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdIdle1));
        EXPECT_EQ(v.line2, f.ws.Text(Texts::LcdIdle2));
    } else {
        EXPECT_EQ(v.line2, "I TIM");
    }
    EXPECT_TRUE(f.ws.ModuleReady);
}

INSTANTIATE_TEST_SUITE_P(Csq, PollingSignal,
                         testing::Values(SignalCase{17, false, "/run/BITMAP/lcd/lcd-sign6.bmp", false},
                                         SignalCase{5, false, "/run/BITMAP/lcd/lcd-sign2.bmp", false},
                                         SignalCase{99, true, "", true}));

TEST(Polling, LineNotQuietGivesStatus1) {
    PollFixture f;
    f.Faults([](sim::Faults& x) {
        x.unsolicited = true;
        x.unsolicitedEvery = 1s;
        x.unsolicitedLines = {"CONNECT 9600"}; // a data call holds the line
    });
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.WaitMessages(1));
    EXPECT_EQ(LastPollResult(f.ws).Status, 1);
    const LcdView v = f.Handle();
    EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdLineBusy1));
    EXPECT_EQ(v.line2, f.ws.Text(Texts::LcdLineBusy2));
    EXPECT_FALSE(f.ws.ModuleReady);
}

TEST(Polling, SilentModuleGivesStatus2AndIdentityIsAskedAgain) {
    PollFixture f;
    f.Faults([](sim::Faults& x) { x.silent = true; });
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.WaitMessages(1));
    EXPECT_EQ(LastPollResult(f.ws).Status, 2);
    EXPECT_TRUE(f.ws.Polling.ModuleIdentityNeeded);
    const LcdView v = f.Handle();
    EXPECT_EQ(v.line1, f.ws.Text(Texts::LcdNoAnswer1));
    EXPECT_FALSE(f.ws.ModuleReady);
    // The module comes back: the next cycles find it again.
    f.Faults([](sim::Faults& x) { x.silent = false; });
    ASSERT_TRUE(f.WaitMessages(2));
    EXPECT_EQ(LastPollResult(f.ws).Status, 0);
    EXPECT_EQ(PolledModuleInfo(f.ws)[0], "TC35");
}

// A port not there at start (the adapter plugged in later) is shown on the LCD, and the
// thread waits for it: once it opens, the module is polled without a restart.
TEST(Polling, PortThatCannotBeOpenedShowsItOnTheLcdAndIsPolledOnceItIsThere) {
    PollFixture f;
    const auto provider = f.ws.CommPort.Provider;
    f.ws.CommPort.Provider = std::make_shared<RefusingProvider>();
    const PollPanel panel = StartStopPolling(f.ws, f.ui, true);
    EXPECT_TRUE(panel.visible);
    ASSERT_TRUE(panel.lcd.has_value());
    EXPECT_EQ(panel.lcd->line1, f.ws.Text(Texts::LcdPortClosed1));
    EXPECT_EQ(panel.lcd->line2, f.ws.Text(Texts::LcdPortClosed2));
    EXPECT_TRUE(PollingRunning(f.ws)) << "it waits for the port";
    // The window tells it (or offers the port dialog at a first start): nothing is shown here.
    EXPECT_TRUE(f.MessageTexts().empty());
    EXPECT_EQ(panel.portProblem.rfind(f.ws.Text(Texts::PortNotAvailable), 0), 0u);
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::PortGone);
    f.clock.SleepFor(30s);
    EXPECT_EQ(f.messages, 0) << "the LCD already says it: the thread does not say it again";

    SuspendPolling(f.ws, f.ui);
    f.ws.CommPort.Provider = provider; // plugged in
    ResumePolling(f.ws);
    ASSERT_TRUE(f.WaitMessages(1));
    EXPECT_EQ(LastPollResult(f.ws).Status, 0);
    EXPECT_EQ(PolledModuleInfo(f.ws)[0], "TC35") << "the identity is read";
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::Connected);
}

// A module with signal but no operator, because its SIM waits for its PIN: the LCD says
// that, not "no network".
TEST(Polling, ASimWaitingForItsPinIsShownAsSuch) {
    PollFixture f;
    f.Module([](sim::ModuleState& m) { m.pinLock = true; });
    f.sim->PowerCycle();
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.WaitMessages(1));
    EXPECT_TRUE(LastPollResult(f.ws).SimLocked);
    const LcdView view = f.Handle();
    EXPECT_EQ(view.line1, f.ws.Text(Texts::LcdSimLocked1));
    EXPECT_EQ(view.line2, f.ws.Text(Texts::LcdSimLocked2));
    EXPECT_FALSE(f.ws.ModuleReady);
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::SimLocked);
}

TEST(Polling, BorrowingThePortWaitsForTheCycleAndPollingResumesByItself) {
    PollFixture f;
    StartStopPolling(f.ws, f.ui, true);
    f.clock.SleepFor(3s); // the thread is in the middle of its first cycle, which ends within 5 s
    const auto start = f.Now();
    SuspendPolling(f.ws, f.ui);
    EXPECT_TRUE(f.ws.Polling.PollSuspended);
    EXPECT_TRUE(f.ws.Polling.PortInUse.Held());
    EXPECT_GT(f.ui.pumps, 0) << "the windows stay alive while waiting";
    EXPECT_LT(f.SecondsSince(start), 6.0);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort)) << "the thread closes the port at the end of every cycle";
    // The port is ours: a whole exchange, with nobody else on the line.
    const int before = f.messages;
    AtLink link = f.Link();
    EXPECT_EQ(FirmwareCheck(link), FirmwareSame);
    f.clock.SleepFor(30s);
    EXPECT_EQ(f.messages, before) << "no cycle while the port is borrowed";
    CommClose(f.ws.CommPort);
    ResumePolling(f.ws);
    ASSERT_TRUE(f.WaitMessages(1));
    EXPECT_FALSE(f.ws.Polling.PollSuspended);
}

// The thread reports a port it cannot open in its result; it never reads the language
// table, which the main thread may be replacing at that moment (a change of language).
// The thread sanitizer run is what catches a read.
TEST(Polling, PortLostOnTheThreadIsReportedWithoutTouchingTheLanguage) {
    PollFixture f;
    StartStopPolling(f.ws, f.ui, true);
    SuspendPolling(f.ws, f.ui);
    f.ws.CommPort.Provider = std::make_shared<RefusingProvider>();
    ResumePolling(f.ws);
    f.ws.Language.AssignText("00119=Porta non disponibile\r\n");
    EXPECT_TRUE(f.clock.WaitUntil(f.clock.Now() + 120s, [&] {
        std::lock_guard lock(f.ws.Polling.DataMutex);
        return f.ws.Polling.Result.PortLost;
    }));
    EXPECT_TRUE(f.MessageTexts().empty()) << "the thread shows nothing itself";
}

// A silent module makes a cycle last far longer than the 5-second acknowledgement; the
// thread drops that cycle, even in the middle of a read, and the command has the port at
// once (and only then: the thread has closed it).
TEST(Polling, RequestDuringALongCycleIsAnsweredAtOnceAndNeverSharesThePort) {
    PollFixture f;
    f.Faults([](sim::Faults& x) { x.silent = true; });
    StartStopPolling(f.ws, f.ui, true);
    f.clock.SleepFor(7s); // past the quiet check: the identity queries take their time
    const int before = f.messages;
    const auto start = f.Now();
    SuspendPolling(f.ws, f.ui);
    EXPECT_LT(f.SecondsSince(start), 0.2);
    EXPECT_TRUE(f.ws.Polling.PollSuspended);
    EXPECT_TRUE(f.ws.Polling.PortInUse.Held());
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort)) << "the thread closed the port of the dropped cycle";
    EXPECT_EQ(f.messages, before) << "a dropped cycle reports nothing";
    ResumePolling(f.ws);
    ASSERT_TRUE(f.WaitMessages(1)) << "the next cycle starts afresh";
}

// Inside a borrowed port the quiet check makes one read after the wake-up, as with no
// polling thread at all: the longer watch is the thread's own.
TEST(Polling, QuietCheckOfABorrowerIsAsShortAsWithoutPolling) {
    PollFixture f;
    StartStopPolling(f.ws, f.ui, true);
    SuspendPolling(f.ws, f.ui);
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    const auto start = f.Now();
    EXPECT_TRUE(AtWaitQuiet(link));
    EXPECT_NEAR(f.SecondsSince(start), 4.0, 0.1);
    CommClose(f.ws.CommPort);
    ResumePolling(f.ws);
}

TEST(Polling, SwitchingToVariantIStopsTheThreadAndBackStartsANewOne) {
    PollFixture f;
    StartStopPolling(f.ws, f.ui, true);
    ASSERT_TRUE(f.WaitMessages(1));
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    const auto start = f.Now();
    const PollPanel hidden = StartStopPolling(f.ws, f.ui, false);
    EXPECT_FALSE(hidden.visible);
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_LT(f.SecondsSince(start), 10.0);
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
    EXPECT_TRUE(StartStopPolling(f.ws, f.ui, false).visible);
    EXPECT_TRUE(PollingRunning(f.ws));
    ASSERT_TRUE(f.WaitMessages(1));
}

TEST(Polling, ClosingTheProgramEndsTheThread) {
    PollFixture f;
    StartStopPolling(f.ws, f.ui, true);
    f.clock.SleepFor(3s);
    f.ws.AppClosing = true;
    StopPolling(f.ws, f.ui);
    EXPECT_FALSE(PollingRunning(f.ws));
}

TEST(Polling, VariantIAtStartUpStartsNothing) {
    PollFixture f("I-motorola");
    const PollPanel panel = StartStopPolling(f.ws, f.ui, true);
    EXPECT_FALSE(panel.visible);
    EXPECT_FALSE(PollingRunning(f.ws));
    EXPECT_TRUE(f.sent.empty());
}

} // namespace
