#include "simulator/at_command.h"
#include "simulator/communicator.h"
#include "tests/simulator/sim_line.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

using Line = SimLine;

// The AT prefix and command names are matched without regard to case, and names come back
// upper-cased, while the argument text, quotes included, is kept byte for byte.
TEST(CommandLine, PrefixAndNamesInAnyCaseArgumentsKeepTheirs) {
    auto cl = sim::ParseCommandLine("aT+cpIn=\"abC1\"");
    ASSERT_TRUE(cl.isAt);
    ASSERT_EQ(cl.commands.size(), 1u);
    EXPECT_EQ(cl.commands[0].name, "+CPIN");
    EXPECT_EQ(cl.commands[0].form, sim::CommandForm::Set);
    EXPECT_EQ(cl.commands[0].args, "\"abC1\"");
    // Basic commands run together after one prefix are split where each next name starts, and ';'
    // ends an extended one, so E0, V1, +CMGF=1 and +CSQ make four commands.
    cl = sim::ParseCommandLine("ATE0V1+CMGF=1;+CSQ");
    ASSERT_EQ(cl.commands.size(), 4u);
    EXPECT_EQ(cl.commands[0].name, "E");
    EXPECT_EQ(cl.commands[0].args, "0");
    EXPECT_EQ(cl.commands[3].name, "+CSQ");
    EXPECT_EQ(sim::ParseCommandLine("AT+CPBR=?").commands[0].form, sim::CommandForm::Test);
    EXPECT_EQ(sim::ParseCommandLine("at+cops?").commands[0].form, sim::CommandForm::Read);
    EXPECT_FALSE(sim::ParseCommandLine("hello").isAt);
    // SplitArgs drops the quotes around a field, keeps commas inside them and gives an empty
    // string for a field left blank between two commas.
    EXPECT_EQ(sim::SplitArgs("1,\"+39 02\",,\"A,B\""), (std::vector<std::string>{"1", "+39 02", "", "A,B"}));
}

TEST(Module, EchoAndVerboseFraming) {
    Line a("A");
    // With echo on, the command line comes back first, then the answer framed by CR LF on both
    // sides.
    EXPECT_EQ(a.Send("at+csq\r"), "at+csq\r\r\n+CSQ: 17,99\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("\r"), "\r") << "a bare CR is echoed and not answered";
    // ATE0 itself is still echoed, because the echo goes out as the bytes arrive, before the
    // command turns it off.
    EXPECT_EQ(a.Send("ATE0\r"), "ATE0\r\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CGMI\r"), "\r\nSIEMENS\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("garbage\r"), "") << "not a command line";
    EXPECT_EQ(a.Send("AT+NOPE\r"), "\r\nERROR\r\n");
}

TEST(Module, EachKindAnswersInItsOwnWay) {
    Line m("I-motorola");
    m.Send("?");
    m.Send(std::string(1, char(195)));
    EXPECT_EQ(m.Send("AT+CSQ\r"), "\r\n+CSQ: 17, 99\r\n\r\nOK\r\n") << "no echo, blank after the comma";
    EXPECT_EQ(m.Send("AT+GMR\r"), "\r\n+GMR: \"G20_G_0C.11.45R\"\r\n\r\nOK\r\n");
    Line e("I-ericsson");
    e.Send("?");
    e.Send(std::string(1, char(195)));
    EXPECT_EQ(e.Send("AT+CGMM\r"), "AT+CGMM\r\r\n6100501-BV\r\n\r\nOK\r\n");
    // The same ^SCID command fails on this kind and is answered by kind A just below.
    EXPECT_EQ(e.Send("AT^SCID\r"), "AT^SCID\r\r\nERROR\r\n");
    Line a("A");
    EXPECT_EQ(a.Send("AT^SCID\r"), "AT^SCID\r\r\n^SCID: 89390100001234567890\r\n\r\nOK\r\n");
}

TEST(Module, SmsWriteWithPromptReadListDelete) {
    Line a("A");
    a.Send("ATE0+CMEE=1\r");
    // +CMGW without a text waits for it behind the "> " prompt; the text that follows ends at
    // Ctrl-Z (0x1A), not at CR.
    EXPECT_EQ(a.Send("at+cmgw=,,\"STO UNSENT\"\r"), "\r\n> ");
    EXPECT_EQ(a.Send("AV=1;\x1A"), "\r\n+CMGW: 2\r\n\r\nOK\r\n") << "slot 1 holds the revision text";
    EXPECT_EQ(a.Send("at+cmgr=2\r"), "\r\n+CMGR: \"STO UNSENT\",\"\",\r\nAV=1;\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cmgr=1\r"), "\r\n+CMGR: \"STO UNSENT\",\"\",\r\nKELM-A Rev. 1.10\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cmgd=2\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cmgr=2\r"), "\r\n+CMGR: 0,,0\r\n\r\nOK\r\n") << "the Siemens empty slot";
    EXPECT_EQ(a.Send("at+cmgr=41\r"), "\r\n+CMS ERROR: 321\r\n");
    // A text that does not fit: this kind says OK and keeps nothing.
    a.Send("at+cmgw\r");
    // Echo is off, so the only answer to the 170-byte text is the OK.
    EXPECT_EQ(a.Send(std::string(170, 'x') + "\x1A"), "\r\nOK\r\n");
    // Only slot 1 is left, since slot 2 was deleted above and the overlong text was never stored.
    EXPECT_EQ(a.sim->Module().sms.size(), 1u);

    Line m("I-motorola");
    m.Send("?");
    m.Send(std::string(1, char(195)));
    m.Send("AT+CMEE=1\r");
    // Deleting with flag 4 empties the store, so the next write lands in slot 1.
    EXPECT_EQ(m.Send("AT+CMGD=1,4\r"), "\r\nOK\r\n");
    m.Send("AT+CMGW=\r");
    EXPECT_EQ(m.Send("PX1 text\x1A"), "\r\n+CMGW: 1\r\n\r\nOK\r\n");
    // This kind's listing puts a blank after each comma, unlike kind A's +CMGR header.
    EXPECT_EQ(m.Send("AT+CMGL=ALL\r"), "\r\n+CMGL: 1, \"STO UNSENT\", \"\"\r\nPX1 text\r\n\r\nOK\r\n");
    EXPECT_EQ(m.Send("AT+CMGR=9\r"), "\r\n+CMS ERROR: 321\r\n");
}

TEST(Module, PhoneBookWriteReadAndCallLists) {
    Line a("A");
    a.Send("ATE0+CMEE=1\r");
    EXPECT_EQ(a.Send("at+cpbs=\"SM\"\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cpbw=1,0212345678,,TELNUM1\r"), "\r\nOK\r\n") << "bare arguments are taken";
    EXPECT_EQ(a.Send("at+cpbw=2,\"+39021234\",145,\"Mario\"\r"), "\r\nOK\r\n");
    // A number without a leading '+' reads back with type 129, while a type given explicitly, 145
    // on entry 2, is kept.
    EXPECT_EQ(a.Send("at+cpbr=1\r"), "\r\n+CPBR: 1,\"0212345678\",129,\"TELNUM1\"\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cpbr=3,10\r"), "\r\nOK\r\n") << "empty range: plain OK";
    // +CPBW with only an index erases that entry, so reading 1 to 2 afterwards returns entry 2
    // alone.
    EXPECT_EQ(a.Send("at+cpbw=1\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cpbr=1,2\r"), "\r\n+CPBR: 2,\"+39021234\",145,\"Mario\"\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cpbs=\"RC\"\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cpbw=1,\"123\"\r"), "\r\n+CME ERROR: 3\r\n") << "call lists are the module's own";
    EXPECT_EQ(a.Send("at+cpbs=\"DC\"\r"), "\r\n+CME ERROR: 4\r\n") << "this kind has no dialled list";
    // Index 0 is refused because entries are numbered from 1.
    EXPECT_EQ(a.Send("at+cpbr=0\r"), "\r\n+CME ERROR: 21\r\n");
}

// 27.007: a module starts with +CMEE=0, its errors a bare ERROR until asked for codes; a
// power cycle puts it back.
TEST(Module, ErrorCodesOnlyWhenAsked) {
    Line a("A");
    a.Send("ATE0\r");
    // The first query shows the default 0 before any +CMEE has been sent on this line.
    EXPECT_EQ(a.Send("AT+CMEE?\r"), "\r\n+CMEE: 0\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("at+cmgr=41\r"), "\r\nERROR\r\n");
    a.Send("AT+CMEE=1\r");
    EXPECT_EQ(a.Send("at+cmgr=41\r"), "\r\n+CMS ERROR: 321\r\n");
    a.Send("AT+CMEE=2\r");
    // With +CMEE=2 the same error 321 comes back as its text instead of its number.
    EXPECT_EQ(a.Send("at+cmgr=41\r"), "\r\n+CMS ERROR: invalid memory index\r\n");
    a.sim->PowerCycle();
    // The echoed query shows that the power cycle also turned echo back on.
    EXPECT_EQ(a.Send("AT+CMEE?\r"), "AT+CMEE?\r\r\n+CMEE: 0\r\n\r\nOK\r\n");
}

// 27.007 +CFUN: the standard AT clients' start-up sets full functionality; 0 and 4 take
// the module off the network, <rst> 1 restarts it.
TEST(Module, FunctionalityAsTheStandardSays) {
    Line a("A");
    a.Send("ATE0+CMEE=1\r");
    // The test form lists the accepted <fun> values, then the <rst> values.
    EXPECT_EQ(a.Send("AT+CFUN=?\r"), "\r\n+CFUN: (0,1,4),(0,1)\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CFUN?\r"), "\r\n+CFUN: 1\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CFUN=1\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CFUN=4\r"), "\r\nOK\r\n");
    // After +CFUN=4 the module reports no signal (99) and no operator, the same answers the
    // noNetwork fault gives further down.
    EXPECT_EQ(a.Send("AT+CSQ\r"), "\r\n+CSQ: 99,99\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+COPS?\r"), "\r\n+COPS: 0\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CFUN=0\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CFUN?\r"), "\r\n+CFUN: 0\r\n\r\nOK\r\n");
    // Values outside the listed sets are refused with error 4, not a bare ERROR, because +CMEE=1
    // was set at the start.
    EXPECT_EQ(a.Send("AT+CFUN=2\r"), "\r\n+CME ERROR: 4\r\n");
    EXPECT_EQ(a.Send("AT+CFUN=1,2\r"), "\r\n+CME ERROR: 4\r\n");
    // A restart: echo back on, error codes off again, and on the network.
    EXPECT_EQ(a.Send("AT+CFUN=1,1\r"), "\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+CSQ\r"), "AT+CSQ\r\r\n+CSQ: 17,99\r\n\r\nOK\r\n");
}

TEST(Module, SimWaitingForItsPin) {
    Line m("I-motorola");
    // pinLock is set before the power cycle, and the exchanges that follow show the module
    // starting up waiting for its PIN.
    m.sim->Update([](sim::Faults&, sim::ModuleState& s, sim::ControllerState&) { s.pinLock = true; });
    m.sim->PowerCycle();
    m.Send("?");
    m.Send(std::string(1, char(195)));
    m.Send("AT+CMEE=1\r");
    EXPECT_EQ(m.Send("AT+CPIN?\r"), "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n");
    // While the PIN is pending, the message store answers 311 and the phone book 11, each in its
    // own error family, yet +COPS? still answers.
    EXPECT_EQ(m.Send("AT+CMGR=1\r"), "\r\n+CMS ERROR: 311\r\n");
    EXPECT_EQ(m.Send("AT+CPBR=1,200\r"), "\r\n+CME ERROR: 11\r\n");
    EXPECT_EQ(m.Send("AT+COPS?\r"), "\r\n+COPS: 0\r\n\r\nOK\r\n");
    // A wrong PIN gives 16 and leaves the lock pending; "1234" then unlocks it.
    EXPECT_EQ(m.Send("AT+CPIN=\"1111\"\r"), "\r\n+CME ERROR: 16\r\n");
    EXPECT_EQ(m.Send("AT+CPIN=\"1234\"\r"), "\r\nOK\r\n");
    EXPECT_EQ(m.Send("AT+CPIN=\"1234\"\r"), "\r\n+CME ERROR: 3\r\n") << "no PIN pending any more";
    // +CLCK "SC" with mode 0 and the PIN turns the SIM lock itself off, which clears pinLock in
    // the module state.
    EXPECT_EQ(m.Send("AT+CLCK=\"SC\",0,\"1234\"\r"), "\r\nOK\r\n");
    EXPECT_FALSE(m.sim->Module().pinLock);
}

TEST(Controller, ByteCommandsWithChecksums) {
    Line i("I-motorola:1.10");
    // Every controller reply is three bytes and a checksum, their sum kept in 8 bits: 'P'+'R'+'G'
    // is 80+82+71 = 233, and 0xF0+0+255 = 495 wraps to 239.
    auto reply = [](std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        return std::string{char(a), char(b), char(c), char(std::uint8_t(a + b + c))};
    };
    EXPECT_EQ(i.Send("?"), reply('P', 'R', 'G'));
    EXPECT_EQ(i.Send("6"), reply('1', '1', '0'));
    EXPECT_EQ(i.Send("7"), reply(25 + 17 * 7, 0, 200));
    EXPECT_EQ(i.Send("8"), reply(0xF0, 0, 255));
    EXPECT_EQ(i.Send("1"), reply(0x02, 0, 0)) << "output 2 switched";
    EXPECT_EQ(i.Send(";"), reply('E', 'R', 'R')) << "no periodic SMS planned";
    i.sim->Update([](sim::Faults& f, sim::ModuleState&, sim::ControllerState& b) {
        b.smsMinutes = 1440;
        f.busyWarnings = true;
    });
    // With smsMinutes 1440, which is 0x05A0, the answer is A0 05 00 00; the explicit length keeps
    // the zero bytes in the expected string.
    EXPECT_EQ(i.Send(";"), std::string("\xA0\x05\x00\x00", 4)) << "four bytes, least significant first";
    // busyWarnings shows as the bits 0x70 all set in the second byte of the "7" reply.
    EXPECT_EQ(std::uint8_t(i.Send("7")[1]) & 0x70, 0x70);
    EXPECT_EQ(i.Send("AT\r"), "") << "AT commands reach the module only in pass-through";
    i.Send("?");
    // Right after "?", the pass-through byte is answered with a single 254, and from then on AT
    // commands reach the module.
    EXPECT_EQ(i.Send(std::string(1, char(195))), std::string(1, char(254)));
    EXPECT_EQ(i.Send("AT\r"), "\r\nOK\r\n");
    EXPECT_EQ(i.Send(std::string(1, char(255))), std::string(1, char(255)));
    EXPECT_EQ(i.Send(std::string(1, char(195))), "") << "the mode byte counts only right after \"?\"";
}

TEST(Faults, OnDemand) {
    Line a("A");
    a.Send("ATE0\r");
    auto set = [&](auto change) {
        a.sim->Update([&](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { change(f); });
    };
    set([](sim::Faults& f) { f.errorCommand = "+CSQ"; });
    EXPECT_EQ(a.Send("AT+csq\r"), "\r\nERROR\r\n");
    set([](sim::Faults& f) {
        f.errorCommand.clear();
        f.noNetwork = true;
    });
    EXPECT_EQ(a.Send("AT+CSQ\r"), "\r\n+CSQ: 99,99\r\n\r\nOK\r\n");
    EXPECT_EQ(a.Send("AT+COPS?\r"), "\r\n+COPS: 0\r\n\r\nOK\r\n");
    set([](sim::Faults& f) {
        f.noNetwork = false;
        f.garbage = true;
    });
    // The garbage comes before the normal reply. The length 13 is given because the expected bytes
    // hold a zero byte that would end a plain C string.
    EXPECT_EQ(a.Send("AT\r"), std::string("\xF8\x1C\x7F#\x80\x00~\r\nOK\r\n", 13));
    set([](sim::Faults& f) {
        f.garbage = false;
        f.replyDelay = 3s;
    });
    // With a 3 s replyDelay nothing is due after 2 s; the empty send waits 2 s more, past the
    // delay, and the reply arrives.
    EXPECT_EQ(a.Send("AT\r", 2s), "");
    EXPECT_EQ(a.Send("", 2s), "\r\nOK\r\n");
    set([](sim::Faults& f) {
        f.replyDelay = {};
        f.silent = true;
    });
    // With silent set, the command gets no reply at all within the wait.
    EXPECT_EQ(a.Send("AT\r"), "");
    set([](sim::Faults& f) {
        f.silent = false;
        f.unsolicited = true;
        f.unsolicitedEvery = 1500ms;
    });
    a.Send("", 0s);
    // The first unsolicited code follows the OK and the next comes one interval, 1500 ms, later,
    // and the two differ: RING, then +CREG: 1.
    EXPECT_EQ(a.Send("AT\r", 2s), "\r\nOK\r\n\r\nRING\r\n") << "between replies, never inside one";
    EXPECT_EQ(a.Send("", 1500ms), "\r\n+CREG: 1\r\n");
}

TEST(State, MemoriesSurviveTheRoundTrip) {
    Line a("A");
    a.Send("at+cpbw=1,\"0123\",129,\"Caf\xE9\"\r");
    a.Send("at+cmgw\r");
    a.Send("r\xE9sum\xE9\x1A");
    a.Send("at+csca=\"+39021\",145\r");
    // SaveState writes phone book, messages and service centre out as text, bytes above 127
    // included, and a second line of another revision takes them in through LoadState.
    const std::string json = a.sim->SaveState();
    Line b("A:1.05");
    std::string error;
    ASSERT_TRUE(b.sim->LoadState(json, error)) << error;
    const auto m = b.sim->Module();
    EXPECT_EQ(m.phoneBooks.at("SM").at(1).text, "Caf\xE9");
    EXPECT_EQ(m.sms.at(2).text, "r\xE9sum\xE9");
    EXPECT_EQ(m.sms.at(1).text, "KELM-A Rev. 1.10") << "the stored slot 1 wins";
    EXPECT_EQ(m.serviceCentre, "+39021");
    // Text that does not parse is refused, and the reason is left in error.
    EXPECT_FALSE(b.sim->LoadState("{not json", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
