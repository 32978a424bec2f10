/*
 * Tests the SIM PIN gate, SimUnlock and UnlockSimIfAsked against a simulated controller and
 * module, with the UI scripted by a queue of PINs to hand out. PinFixture locks the SIM and
 * power-cycles the simulator, so every gate starts at a PIN request. The tests check the sent and
 * received trace lines, the simulator's module and board state, the questions asked and the
 * messages shown. Faults set through Faults() make the controller silent, make it refuse
 * pass-through, or make a named command answer ERROR.
 */
#include "base/texts.h"
#include "link/at_transport.h"
#include "link/sim_pin.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

namespace {

struct PinFixture : SimFixture {
    explicit PinFixture(const std::string& kind = "I-motorola") : SimFixture(kind) {
        // The lock is set before the power cycle, so the simulator restarts with a SIM that waits
        // for its PIN.
        Module([](sim::ModuleState& m) { m.pinLock = true; });
        sim->PowerCycle();
    }
    bool Gate() {
        // Each call gets a fresh link that is not yet open. The gate opens the port itself, and
        // ReadySimPassesWithoutAsking shows the port closed again afterwards.
        AtLink link = Link();
        return SimPinGate(link);
    }
    // Both directions are searched, so a PIN that was echoed back would also be caught.
    bool AnyTraceHolds(const std::string& secret) const {
        for (const auto* lines : {&sent, &received})
            for (const auto& l : *lines)
                if (l.find(secret) != std::string::npos)
                    return true;
        return false;
    }
    // Counts lines, not occurrences: a line holding the word twice adds 1.
    int SentContaining(const std::string& word) const {
        int n = 0;
        for (const auto& l : sent)
            n += l.find(word) != std::string::npos;
        return n;
    }
};

TEST(SimPin, ReadySimPassesWithoutAsking) {
    SimFixture f("I-motorola");
    AtLink link = f.Link();
    EXPECT_TRUE(SimPinGate(link));
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
}

TEST(SimPin, RightPinUnlocksAndSwitchesTheRequestOff) {
    for (const char* kind : {"I-motorola", "I-ericsson"}) {
        PinFixture f(kind);
        // The blanks are trimmed before sending. The queue gives out one PIN per question, so an
        // empty queue afterwards means exactly one question.
        f.ui.pins = {std::string(" 1234 ")}; // typed with blanks around it
        EXPECT_TRUE(f.Gate()) << kind;
        EXPECT_TRUE(f.ui.pins.empty());
        const auto m = f.sim->Module();
        EXPECT_TRUE(m.pinEntered);
        EXPECT_FALSE(m.pinLock) << "the SIM will not ask again";
        EXPECT_FALSE(f.sim->Board().passThrough);
        EXPECT_FALSE(f.AnyTraceHolds("1234")) << "the PIN never reaches the trace";
        // Exactly one unlock command went out, and its trace line shows the PIN as four stars.
        EXPECT_EQ(f.SentContaining("AT+CPIN=\"****\""), 1);
        EXPECT_TRUE(f.ui.messages.empty());
        AtLink link = f.Link();
        ASSERT_TRUE(AtEnsureOpen(link));
        EXPECT_TRUE(SimReady(link));
    }
}

TEST(SimPin, RefusedPinIsToldAsRefusedAndGivesUp) {
    PinFixture f;
    f.ui.pins = {std::string("0000"), std::string("1234")};
    EXPECT_FALSE(f.Gate());
    // This module has no retry counter: the refusal alone is told.
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::PinRefused)}));
    // Two PINs were queued but only one was taken, so the gate stops after the first refusal
    // instead of asking again.
    EXPECT_EQ(f.ui.pins.size(), 1u) << "asked once";
    EXPECT_TRUE(f.sim->Module().pinLock);
    EXPECT_FALSE(f.sim->Board().passThrough) << "pass-through is left after a refusal too";
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    EXPECT_FALSE(SimReady(link));
}

TEST(SimPin, ControllerNotAnswering254GetsNoPinOnlyTheLeaveByte) {
    PinFixture f;
    // With pass-through refused, no CPIN line is ever sent. The only line the test allows through
    // is the single <FF> leave byte.
    f.Faults([](sim::Faults& x) { x.refusePassThrough = true; });
    f.ui.pins = {std::string("1234")}; // then the user closes the dialog
    EXPECT_FALSE(f.Gate());
    EXPECT_EQ(f.SentContaining("CPIN"), 0);
    std::string sentLines;
    for (const auto& l : f.sent)
        sentLines += l + " | ";
    EXPECT_EQ(f.SentContaining("<FF>"), 1) << sentLines;
    EXPECT_TRUE(f.ui.messages.empty()) << "the dialog just stays open";
}

TEST(SimPin, LockThatWillNotSwitchOffKeepsTheDialogOpen) {
    PinFixture f;
    // Every AT+CLCK now answers ERROR. One PIN try therefore sends three CLCK lines before the
    // message appears, while the PIN itself was still taken.
    f.Faults([](sim::Faults& x) { x.errorCommand = "+CLCK"; });
    f.ui.pins = {std::string("1234")}; // one try, then cancel
    EXPECT_FALSE(f.Gate());
    EXPECT_EQ(f.SentContaining("AT+CLCK"), 3);
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::PinRequestNotSwitchedOff)}));
    EXPECT_TRUE(f.sim->Module().pinEntered) << "unlocked for this power cycle";
    EXPECT_TRUE(f.sim->Module().pinLock);
}

// The PIN was taken on the first try but the request would not switch off; the SIM no
// longer waits for its PIN, so the second try only has the request to switch off.
TEST(SimPin, SecondTryAfterThePinWasTakenSwitchesTheRequestOff) {
    PinFixture f;
    f.Faults([](sim::Faults& x) { x.errorCommand = "+CLCK"; });
    int locks = 0;
    auto trace = f.ws.CommPort.Trace;
    // The original trace is captured by value and every line is still forwarded to it. Sent CLCK
    // lines are counted, and the fault is cleared at the fourth: the first try used three, so the
    // second try's first CLCK succeeds.
    f.ws.CommPort.Trace = [&, trace](TraceDirection d, const std::string& line) {
        if (d == TraceDirection::Sent && line.find("AT+CLCK") != std::string::npos && ++locks == 4)
            f.Faults([](sim::Faults& x) { x.errorCommand.clear(); });
        trace(d, line);
    };
    f.ui.pins = {std::string("1234"), std::string("1234")};
    EXPECT_TRUE(f.Gate());
    EXPECT_TRUE(f.ui.pins.empty());
    // One message only, from the first try; the second try ends without one.
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::PinRequestNotSwitchedOff)}));
    EXPECT_FALSE(f.sim->Module().pinLock);
    EXPECT_FALSE(f.sim->Board().passThrough);
}

// A PIN goes into a module command: anything but digits (a quote, a carriage return and a
// command of its own) is refused before anything is sent.
TEST(SimPin, PinThatIsNotDigitsIsNeverSent) {
    PinFixture f;
    // The quote, the carriage returns and the ATD dial command would all break out of the quoted
    // PIN argument. Neither a CPIN nor an ATD line goes out, and the user is told the PIN was
    // refused.
    f.ui.pins = {std::string("12\"\rATD112;\r")};
    EXPECT_FALSE(f.Gate());
    EXPECT_EQ(f.SentContaining("AT+CPIN="), 0);
    EXPECT_EQ(f.SentContaining("ATD"), 0);
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::PinRefused)}));
    EXPECT_FALSE(f.sim->Board().passThrough);
}

// Variant A: the module itself is asked, and its retry counter gives the attempts left.
TEST(SimPin, AVariantAModuleAsksWithTheAttemptsLeftAndSaysThemAfterARefusal) {
    // The variant A link is opened first, and UnlockSimIfAsked is then called on it directly.
    PinFixture f("A");
    f.ui.pins = {std::string("0000")};
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    EXPECT_FALSE(UnlockSimIfAsked(link));
    ASSERT_EQ(f.ui.pinQuestions.size(), 1u);
    // Before the wrong PIN the module reports 3 attempts. The message after it says 2, which
    // matches the second question's AttemptsLeft.
    EXPECT_EQ(f.ui.pinQuestions[0].AttemptsLeft, 3);
    // The message is built as the refused text, a blank, the attempts-left text, a blank and the
    // count.
    EXPECT_EQ(f.MessageTexts(), (std::vector<std::string>{f.ws.Text(Texts::PinRefused) + " " +
                                                          f.ws.Text(Texts::PinAttemptsLeft) + " 2"}));
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::SimLocked);

    f.ui.pins = {std::string("1234")};
    EXPECT_TRUE(UnlockSimIfAsked(link));
    EXPECT_EQ(f.ui.pinQuestions.back().AttemptsLeft, 2);
    EXPECT_TRUE(f.sim->Module().pinEntered);
    EXPECT_FALSE(f.sim->Module().pinLock) << "the SIM will not ask again";
    EXPECT_FALSE(f.AnyTraceHolds("1234"));
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::Connected);
    // Unlocked, nothing is asked any more.
    EXPECT_TRUE(UnlockSimIfAsked(link));
    EXPECT_EQ(f.ui.pinQuestions.size(), 2u);
}

TEST(SimPin, AReadySimIsNotAskedAbout) {
    // Both variants: a SIM that needs no PIN gives true and no question is raised.
    for (const char* kind : {"A", "I-ericsson"}) {
        SimFixture f(kind);
        AtLink link = f.Link();
        ASSERT_TRUE(AtEnsureOpen(link));
        EXPECT_TRUE(UnlockSimIfAsked(link)) << kind;
        EXPECT_TRUE(f.ui.pinQuestions.empty());
    }
}

TEST(SimPin, SilentControllerGivesFalseWithoutAsking) {
    PinFixture f;
    f.Faults([](sim::Faults& x) { x.silent = true; });
    f.ui.pins = {std::string("1234")};
    EXPECT_FALSE(f.Gate());
    // With the controller silent the gate fails before asking, so the queued PIN stays unused.
    EXPECT_EQ(f.ui.pins.size(), 1u);
}

TEST(SimPin, UnlockWithoutPrgAborts) {
    PinFixture f;
    f.Faults([](sim::Faults& x) { x.silent = true; });
    AtLink link = f.Link();
    ASSERT_TRUE(AtEnsureOpen(link));
    // SimUnlock is called directly with a PIN. A silent controller gives Abort, not a refusal.
    EXPECT_EQ(SimUnlock(link, "1234"), PinOutcome::Abort);
    EXPECT_EQ(f.SentContaining("<FF>"), 0) << "pass-through was never entered";
}

} // namespace
