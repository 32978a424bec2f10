// The cable's faults and the module's pace: what a test aims at a transfer must happen to
// exactly the byte it names, once, in the direction it names.
#include "simulator/answer_times.h"
#include "simulator/line_faults.h"
#include "tests/simulator/sim_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;

// The module with echo off: "AT" answers "\r\nOK\r\n".
SimLine QuietModule() {
    SimLine line("A");
    line.Send("ATE0\r");
    return line;
}

struct FaultCase {
    const char* text;
    std::string sent;     // what the program sends after the fault is set
    std::string received; // what comes back
};

class LineFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(LineFaults, HappenAtTheirByteOnce) {
    const auto& c = GetParam();
    SimLine line = QuietModule();
    const auto fault = sim::ParseLineFault(c.text);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(sim::ParseLineFault(sim::LineFaultText(*fault)), fault);
    line.sim->SetLineFault(*fault);
    EXPECT_EQ(line.Send(c.sent, 5s), c.received) << c.text;
    // Once only: the same exchange again goes through untouched.
    EXPECT_EQ(line.Send("AT\r"), "\r\nOK\r\n");
    EXPECT_TRUE(line.sim->LineFaultHappened());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LineFaults,
    testing::Values(
        // From the device: byte 2 of "\r\nOK\r\n" is the "O".
        FaultCase{"from:drop@2", "AT\r", "\r\nK\r\n"}, FaultCase{"from:flip@2:0x20", "AT\r", "\r\noK\r\n"},
        FaultCase{"from:dup@3", "AT\r", "\r\nOKK\r\n"},
        FaultCase{"from:urc@4:+CREG: 1", "AT\r", "\r\nOK\r\n\r\n+CREG: 1\r\n"},
        // Towards the device: the module gets "AT+CSQ" with one byte lost, doubled or changed.
        FaultCase{"to:drop@2", "AT+CSQ\r", "\r\nERROR\r\n"}, FaultCase{"to:dup@1", "AT\r", "\r\nERROR\r\n"},
        FaultCase{"to:flip@1:0x01", "AT\r", ""}), // "AU": not a command line, no answer
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.text))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(LineFaults, AnUnsolicitedCodeWaitsForTheEndOfTheLineItFellInto) {
    SimLine line = QuietModule();
    line.sim->SetLineFault(*sim::ParseLineFault("from:urc@0:RING"));
    // Byte 0 is the CR before "OK": the code follows that line's LF.
    EXPECT_EQ(line.Send("AT\r"), "\r\n\r\nRING\r\nOK\r\n");
}

TEST(LineFaults, AStallHoldsTheRestOfTheAnswerBack) {
    SimLine line = QuietModule();
    line.sim->SetLineFault(*sim::ParseLineFault("from:stall@3:3000"));
    EXPECT_EQ(line.Send("AT\r", 1s), "\r\nO");
    EXPECT_EQ(line.Send("", 3s), "K\r\n");
}

TEST(LineFaults, AHangUpEndsTheLineInBothDirections) {
    SimLine line = QuietModule();
    line.sim->SetLineFault(*sim::ParseLineFault("hangup@2"));
    EXPECT_EQ(line.Send("AT\r"), "\r\n");
    EXPECT_TRUE(line.sim->HungUp());
    EXPECT_EQ(line.Send("AT\r"), "");
}

TEST(LineFaults, RefusesWhatNoCableDoes) {
    for (const char* text : {"drop", "to:stall@3", "to:urc@3", "flip@x", "flip@2:0x00", "melt@2", "dup@2:3"})
        EXPECT_FALSE(sim::ParseLineFault(text)) << text;
}

TEST(LineFaults, ARandomFaultDependsOnTheSeedAlone) {
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const auto fault = sim::RandomLineFault(seed, 1000);
        EXPECT_EQ(fault, sim::RandomLineFault(seed, 1000));
        EXPECT_LT(fault.atByte, 1000u);
        EXPECT_EQ(sim::ParseLineFault(sim::LineFaultText(fault)), fault);
        seen.insert(sim::LineFaultText(fault).substr(0, sim::LineFaultText(fault).find('@')));
    }
    // Every kind in both directions where it can happen.
    EXPECT_EQ(seen, (std::set<std::string>{"from:drop", "from:dup", "from:flip", "from:hangup", "from:stall",
                                           "from:urc", "to:drop", "to:dup", "to:flip"}));
}

// The module's answer comes after the time its kind of command takes.
TEST(AnswerTimes, FollowTheClassOfTheCommand) {
    struct Case {
        const char* command;
        sim::Duration time;
    };
    const Case cases[] = {{"AT+CSQ\r", 30ms},
                          {"AT+CPBR=1\r", 120ms},
                          {"AT+CMGR=1\r", 120ms},
                          {"AT+CPBW=1,\"123\"\r", 350ms},
                          {"AT+CMGD=2\r", 300ms}};
    for (const auto& c : cases) {
        SimLine line = QuietModule();
        const auto before = line.sim->GetStats().answering;
        line.sim->Receive(c.command, line.now);
        EXPECT_EQ(line.sim->NextByteTime(line.now), line.now + c.time) << c.command;
        EXPECT_EQ(line.sim->GetStats().answering - before, c.time) << c.command;
    }
}

TEST(AnswerTimes, ABusyModuleMissesACommandSentTooSoon) {
    SimLine line = QuietModule();
    line.sim->Update(
        [](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { f.ignoreSooner = 100ms; });
    line.sim->Receive("AT\r", line.now);
    line.now += 40ms; // the answer has just left
    EXPECT_EQ(line.Send("AT\r", 1s), "\r\nOK\r\n") << "only the first command's answer";
    line.now += 200ms;
    EXPECT_EQ(line.Send("AT\r"), "\r\nOK\r\n");
}

} // namespace
