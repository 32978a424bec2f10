// What a standard AT client meets at its first queries: each kind of module answers the
// 27.007 / 27.005 queries in the forms its real counterpart gives.
#include "tests/simulator/sim_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A verbose answer: information lines, then the final result code (the last item).
std::string Answer(std::initializer_list<std::string> items) {
    // The items are copied into a vector to reach them by position; the last item is the final
    // result code. Example: {"X", "OK"} gives \r\nX\r\n\r\nOK\r\n.
    const std::vector<std::string> v(items);
    std::string out;
    // Only the first information line gets a leading CR LF and each one ends in CR LF, so {"A",
    // "B", "OK"} starts \r\nA\r\nB\r\n.
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        out += (i ? "" : "\r\n") + v[i] + "\r\n";
    // The result code gets its own CR LF before and after it; a list of just {"OK"} gives
    // \r\nOK\r\n.
    return out + "\r\n" + v.back() + "\r\n";
}

// This is one row of a conversation; rows are sent in order on one module, and earlier rows may
// change how later ones are answered.
struct Exchange {
    std::string command; // sent with its CR
    std::string reply;   // everything that comes back, echo off
};

// Opens the module of `kind` with echo off and numbered errors; slot memories start empty.
SimLine OpenModule(const std::string& kind) {
    SimLine line(kind);
    // Only kinds other than "A" get PassThrough, and they get it before any AT command is sent.
    if (kind != "A")
        line.PassThrough();
    // Echo goes off first so every later reply can be compared without the command in front of it.
    line.Send("ATE0\r");
    line.Send("AT+CMEE=1\r");
    // AT+CMGD=1,4 deletes all stored messages, so a table's first AT+CMGW is stored in slot 1 and
    // answers +CMGW: 1; none of these three replies is checked.
    line.Send("AT+CMGD=1,4\r");
    return line;
}

void Converse(const std::string& kind, const std::vector<Exchange>& table) {
    // Each call opens a new module, so nothing stored or set by one conversation reaches the next.
    SimLine line = OpenModule(kind);
    // Commands get their CR here; the AT+CMGW rows carry their own CR before the text and end it
    // with Ctrl-Z (0x1A). EXPECT lets every mismatching row be reported, named by kind and
    // command.
    for (const auto& x : table)
        EXPECT_EQ(line.Send(x.command + "\r"), x.reply) << kind << ": " << x.command;
}

// The queries every kind answers the same way apart from spacing: the message written
// first and read back, the error modes of +CMEE, unknown commands.
const std::vector<Exchange> kSiemens = {
    {"AT+CGMI", Answer({"SIEMENS", "OK"})},
    {"AT+GMI", Answer({"SIEMENS", "OK"})},
    {"AT+CGMM", Answer({"TC35", "OK"})},
    {"AT+GMM", Answer({"TC35", "OK"})},
    {"AT+CGMR", Answer({"REVISION 02.10", "OK"})},
    {"AT+GMR", Answer({"REVISION 02.10", "OK"})},
    {"AT+CGSN", Answer({"351234567890123", "OK"})},
    {"AT+GSN", Answer({"351234567890123", "OK"})},
    {"AT+CIMI", Answer({"222015602123456", "OK"})},
    {"AT+CGMI=?", Answer({"OK"})},
    {"AT+CGMI?", Answer({"ERROR"})},
    {"ATI", Answer({"SIEMENS", "TC35", "REVISION 02.10", "OK"})},
    {"AT^SCID", Answer({"^SCID: 89390100001234567890", "OK"})},
    {"AT+CSCS?", Answer({"+CSCS: \"GSM\"", "OK"})},
    {"AT+CSCS=?", Answer({"+CSCS: (\"GSM\",\"UCS2\")", "OK"})},
    {"AT+CSCS=\"IRA\"", Answer({"ERROR"})},
    {"AT+CMEE?", Answer({"+CMEE: 1", "OK"})},
    {"AT+CMEE=?", Answer({"+CMEE: (0-2)", "OK"})},
    {"AT+CMEE=3", Answer({"ERROR"})},
    {"AT+CREG?", Answer({"+CREG: 0,1", "OK"})},
    {"AT+CREG=?", Answer({"+CREG: (0-2)", "OK"})},
    {"AT+CREG=2", Answer({"OK"})},
    {"AT+CREG?", Answer({"+CREG: 2,1,\"5A2B\",\"3C1F\"", "OK"})},
    {"AT+COPS?", Answer({"+COPS: 0,0,\"I TIM\"", "OK"})},
    {"AT+COPS=?", Answer({"+COPS: (2,\"I TIM\",\"TIM\",\"22201\"),,(0-4),(0,2)", "OK"})},
    {"AT+COPS=3,1", Answer({"ERROR"})},
    {"AT+COPS=3,2", Answer({"OK"})},
    {"AT+COPS?", Answer({"+COPS: 0,2,\"22201\"", "OK"})},
    {"AT+CPBS?", Answer({"+CPBS: \"SM\",0,100", "OK"})},
    {"AT+CPBS=?", Answer({"+CPBS: (\"SM\",\"RC\",\"MC\")", "OK"})},
    {"AT+CPBR=?", Answer({"+CPBR: (1-100),20,17", "OK"})},
    {"AT+CPBR", Answer({"ERROR"})},
    {"AT+CPMS?", Answer({"+CPMS: \"SM\",0,40,\"SM\",0,40,\"SM\",0,40", "OK"})},
    {"AT+CPMS=?", Answer({"+CPMS: (\"SM\"),(\"SM\"),(\"SM\")", "OK"})},
    {"AT+CPMS=\"SM\",\"SM\"", Answer({"+CPMS: 0,40,0,40,0,40", "OK"})},
    {"AT+CPMS=\"ME\"", Answer({"+CMS ERROR: 302"})},
    {"AT+CNMI=?", Answer({"+CNMI: (0-3),(0-3),(0,2,3),(0-2),(1)", "OK"})},
    {"AT+CNMI?", Answer({"+CNMI: 0,0,0,0,1", "OK"})},
    {"AT+CNMI=2,1", Answer({"OK"})},
    {"AT+CNMI?", Answer({"+CNMI: 2,1,0,0,1", "OK"})},
    {"AT+CNMI=2,1,0,0,0", Answer({"+CMS ERROR: 303"})},
    {"AT+CSCA?", Answer({"+CSCA: \"+393359609600\",145", "OK"})},
    {"AT+CSMS?", Answer({"+CSMS: 0,1,1,1", "OK"})},
    {"AT+CMGF=?", Answer({"+CMGF: (1)", "OK"})},
    {"AT+CMGF?", Answer({"+CMGF: 1", "OK"})},
    {"AT+CMGW=\"+39333\",145,\"STO UNSENT\"\rHello\x1A", "\r\n> \r\n+CMGW: 1\r\n\r\nOK\r\n"},
    {"AT+CMGL", Answer({"OK"})},
    {"AT+CMGL=\"ALL\"", Answer({"+CMGL: 1,\"STO UNSENT\",\"+39333\",,", "Hello", "OK"})},
    {"AT+CMGL=\"STO UNSENT\"", Answer({"+CMGL: 1,\"STO UNSENT\",\"+39333\",,", "Hello", "OK"})},
    {"AT+CMGL=\"REC READ\"", Answer({"OK"})},
    {"AT+CMGL=\"ANY\"", Answer({"+CMS ERROR: 305"})},
    {"AT+CMGL=?", Answer({"+CMGL: (\"REC UNREAD\",\"REC READ\",\"STO UNSENT\",\"STO SENT\",\"ALL\")", "OK"})},
    {"AT+CMGR=1", Answer({"+CMGR: \"STO UNSENT\",\"+39333\",", "Hello", "OK"})},
    {"AT+CSDH=1", Answer({"OK"})},
    {"AT+CMGR=1",
     Answer({"+CMGR: \"STO UNSENT\",\"+39333\",,145,17,0,0,167,\"+393359609600\",145,5", "Hello", "OK"})},
    {"AT+CMGL=\"ALL\"", Answer({"+CMGL: 1,\"STO UNSENT\",\"+39333\",,,145,5", "Hello", "OK"})},
    {"AT+CMGR=2", Answer({"+CMGR: 0,,0", "OK"})},
    {"AT+CMGR=41", Answer({"+CMS ERROR: 321"})},
    {"AT+CMEE=0", Answer({"OK"})},
    {"AT+CMGR=41", Answer({"ERROR"})},
    {"AT+CPBR=0", Answer({"ERROR"})},
    {"AT+CMEE=2", Answer({"OK"})},
    {"AT+CMGR=41", Answer({"+CMS ERROR: invalid memory index"})},
    {"AT+CPBR=0", Answer({"+CME ERROR: invalid index"})},
    {"AT+CPIN=\"1234\"", Answer({"+CME ERROR: operation not allowed"})},
    {"AT+CMEE=1", Answer({"OK"})},
    {"AT+CPBR=0", Answer({"+CME ERROR: 21"})},
    {"AT+CPIN?", Answer({"+CPIN: READY", "OK"})},
    {"AT+CPIN=?", Answer({"OK"})},
    {"AT+CUSD?", Answer({"+CUSD: 0", "OK"})},
    {"AT+CUSD=?", Answer({"+CUSD: (0-2)", "OK"})},
    {"AT+CSQ?", Answer({"ERROR"})},
    {"AT+NOPE", Answer({"ERROR"})},
    {"ATY", Answer({"ERROR"})},
    {"AT+CGMI;+NOPE", Answer({"SIEMENS", "ERROR"})},
    {"ATS0?", Answer({"000", "OK"})},
    {"ATS0=2", Answer({"OK"})},
    {"ATS0?", Answer({"002", "OK"})},
    {"ATS3=10", Answer({"ERROR"})},
    {"ATE2", Answer({"ERROR"})},
    {"ATV0", "0\r"},
    {"AT+CGMI", "SIEMENS\r\n0\r"},
    {"AT+NOPE", "4\r"},
    {"AT+CMGR=41", "+CMS ERROR: 321\r\n"},
    {"ATV1", Answer({"OK"})},
    {"ATZ", Answer({"OK"})},
    {"ATE0", "ATE0\r" + Answer({"OK"})},
    {"AT+CNMI?", Answer({"+CNMI: 0,0,0,0,1", "OK"})},
};

// In this table's kind, identity answers carry their command's prefix and quotes, lists are spaced
// after commas, and AT+CMGW takes only the address. An empty slot within the memory is a +CMS
// error rather than the bare "+CMGR: 0,,0" of the first table, and it is turned into text after
// AT+CMEE=2.
const std::vector<Exchange> kMotorola = {
    {"AT+CGMI", Answer({"+CGMI: \"Motorola CE, Copyright 2000\"", "OK"})},
    {"AT+GMI", Answer({"+GMI: \"Motorola CE, Copyright 2000\"", "OK"})},
    {"AT+CGMM", Answer({"+CGMM: \"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=G20\"", "OK"})},
    {"AT+GMM", Answer({"+GMM: \"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=G20\"", "OK"})},
    {"AT+CGMR", Answer({"+CGMR: \"G20_G_0C.11.45R\"", "OK"})},
    {"AT+GMR", Answer({"+GMR: \"G20_G_0C.11.45R\"", "OK"})},
    {"AT+CGSN", Answer({"+CGSN: \"004400013805666\"", "OK"})},
    {"AT+GSN", Answer({"+GSN: \"004400013805666\"", "OK"})},
    {"AT+CIMI", Answer({"+CIMI: 222015602123456", "OK"})},
    {"AT^SCID", Answer({"ERROR"})},
    {"AT^MONP", Answer({"ERROR"})},
    {"AT+CSCS?", Answer({"+CSCS: \"ASCII\"", "OK"})},
    {"AT+CSCS=?", Answer({"+CSCS: (\"GSM\",\"UCS2\",\"HEX\",\"UTF8\",\"8859-1\",\"ASCII\")", "OK"})},
    {"AT+CREG?", Answer({"+CREG: 0, 1", "OK"})},
    {"AT+COPS=?", Answer({"+COPS: (2, \"I TIM\", \"TIM\", \"22201\"), , (0-4), (0-2)", "OK"})},
    {"AT+CPBS?", Answer({"+CPBS: \"MT\"", "OK"})},
    {"AT+CPBS=?", Answer({"+CPBS: (\"MT\",\"SM\",\"ME\",\"RC\",\"MC\",\"DC\")", "OK"})},
    {"AT+CPBR=?", Answer({"+CPBR: (1-200),32,16", "OK"})},
    {"AT+CPMS?", Answer({"+CPMS: \"MT\", 0, 200, \"MT\", 0, 200, \"MT\", 0, 200", "OK"})},
    {"AT+CPMS=?", Answer({"+CPMS: (\"MT\"), (\"MT\"), (\"MT\")", "OK"})},
    {"AT+CNMI=?", Answer({"+CNMI: (0-3), (0-3), (0,2,3), (0-2), (0,1)", "OK"})},
    {"AT+CNMI?", Answer({"+CNMI: 0, 0, 0, 0, 0", "OK"})},
    {"AT+CSCA?", Answer({"+CSCA: \"+393359609600\", 145", "OK"})},
    {"AT+CMGW=\"+39333\"\rHello\x1A", "\r\n> \r\n+CMGW: 1\r\n\r\nOK\r\n"},
    {"AT+CMGL=\"ALL\"", Answer({"+CMGL: 1, \"STO UNSENT\", \"+39333\"", "Hello", "OK"})},
    {"AT+CMGR=1", Answer({"+CMGR: \"STO UNSENT\", \"+39333\"", "Hello", "OK"})},
    {"AT+CMGR=2", Answer({"+CMS ERROR: 321"})},
    {"AT+CMEE=2", Answer({"OK"})},
    {"AT+CMGR=2", Answer({"+CMS ERROR: invalid memory index"})},
    {"AT+NOPE", Answer({"ERROR"})},
};

// In this table AT+GMI is answered but AT+GSN is refused. ATI and ATI1 give the model and revision
// lines while ATI10 is an error, and AT+CPMS? reports 100 message slots, the bound the Faults test
// relies on.
const std::vector<Exchange> kEricsson = {
    {"AT+CGMI", Answer({"ERICSSON", "OK"})},
    {"AT+GMI", Answer({"ERICSSON", "OK"})},
    {"AT+CGMM", Answer({"6100501-BV", "OK"})},
    {"AT+GMM", Answer({"6100501-BV", "OK"})},
    {"AT+CGMR", Answer({"R2A009prgCXC1122112", "OK"})},
    {"AT+GMR", Answer({"R2A009prgCXC1122112", "OK"})},
    {"AT+CGSN", Answer({"3512345678901201", "OK"})},
    {"AT+GSN", Answer({"ERROR"})},
    {"AT+CIMI", Answer({"222015602123456", "OK"})},
    {"ATI", Answer({"6100501-BV", "OK"})},
    {"ATI1", Answer({"R2A009prgCXC1122112", "OK"})},
    {"ATI10", Answer({"ERROR"})},
    {"AT+CSCS?", Answer({"+CSCS: \"GSM\"", "OK"})},
    {"AT+CSCS=?", Answer({"+CSCS: (\"GSM\",\"IRA\",\"8859-1\",\"UTF-8\",\"UCS2\")", "OK"})},
    {"AT+CREG?", Answer({"+CREG: 0,1", "OK"})},
    {"AT+CPBS?", Answer({"+CPBS: \"SM\"", "OK"})},
    {"AT+CPBS=?", Answer({"+CPBS: (\"SM\",\"ME\",\"RC\",\"MC\",\"DC\")", "OK"})},
    {"AT+CPBR=?", Answer({"+CPBR: (1-100),20,18", "OK"})},
    {"AT+CPMS?", Answer({"+CPMS: \"SM\",0,100,\"SM\",0,100,\"SM\",0,100", "OK"})},
    {"AT+CNMI=?", Answer({"+CNMI: (0-3),(0-3),(0,2,3),(0-2),(0,1)", "OK"})},
    {"AT+CSCA?", Answer({"+CSCA: \"+393359609600\",145", "OK"})},
    {"AT+CMGW=\"+39333\"\rHello\x1A", "\r\n> \r\n+CMGW: 1\r\n\r\nOK\r\n"},
    {"AT+CMGL=\"ALL\"", Answer({"+CMGL: 1,\"STO UNSENT\",\"+39333\",,", "Hello", "OK"})},
    {"AT+CMGR=1", Answer({"+CMGR: \"STO UNSENT\",\"+39333\",", "Hello", "OK"})},
    {"AT+CMGR=2", Answer({"+CMS ERROR: 321"})},
    {"AT+NOPE", Answer({"ERROR"})},
};

TEST(Conformance, EachKindAnswersTheStandardQueries) {
    // The first table is stateful: AT+CREG=2, AT+CSDH=1, the AT+CMEE values, ATV0 and ATZ each
    // change how later rows are answered, so its rows cannot be reordered or dropped one by one.
    // After ATZ echo is back on, which is why the ATE0 row starts with the echoed command.
    Converse("A", kSiemens);
    // This kind is opened through PassThrough, yet it must answer byte for byte like kind A.
    Converse("I-siemens", kSiemens);
    Converse("I-motorola", kMotorola);
    Converse("I-ericsson", kEricsson);
}

// A client that chooses UCS2 reads and writes texts as hex (four digits a character);
// the module keeps the same bytes the other character sets show.
TEST(Conformance, Ucs2TextsCrossAsHex) {
    // This runs on kind A. After AT+CSCS="UCS2" texts go in and out as hex, four digits per
    // character, so "00E", with three digits, is refused with a +CME error. Switching back to GSM
    // shows the same stored entry and message in that set: the phone-book number stays as written,
    // while the message address is converted along with the text.
    Converse("A", {
                      {"AT+CSCS=\"UCS2\"", Answer({"OK"})},
                      {"AT+CPBW=1,\"0212\",129,\"00430061006600E9\"", Answer({"OK"})},
                      {"AT+CPBR=1", Answer({"+CPBR: 1,\"0212\",129,\"00430061006600E9\"", "OK"})},
                      {"AT+CPBW=2,\"0212\",129,\"00E\"", Answer({"+CME ERROR: 25"})},
                      {"AT+CMGW=\"002B0033\"\r004120AC\x1A", "\r\n> \r\n+CMGW: 1\r\n\r\nOK\r\n"},
                      {"AT+CMGR=1", Answer({"+CMGR: \"STO UNSENT\",\"002B0033\",", "004120AC", "OK"})},
                      {"AT+CSCS=\"GSM\"", Answer({"OK"})},
                      {"AT+CPBR=1", Answer({"+CPBR: 1,\"0212\",129,\"Caf\xE9\"", "OK"})},
                      {"AT+CMGR=1", Answer({"+CMGR: \"STO UNSENT\",\"+3\",", "A\x80", "OK"})},
                  });
}

TEST(Faults, EmptySlotReadsAsBareOkWhenAsked) {
    SimLine ericsson = OpenModule("I-ericsson");
    // Before the fault is set, an empty slot within the memory is an error, in the numbered form
    // OpenModule chose.
    EXPECT_EQ(ericsson.Send("AT+CMGR=5\r"), Answer({"+CMS ERROR: 321"}));
    // Update hands the lambda the fault set and both states; only emptySlotOk is changed, while
    // the line stays open.
    ericsson.sim->Update(
        [](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { f.emptySlotOk = true; });
    EXPECT_EQ(ericsson.Send("AT+CMGR=5\r"), Answer({"OK"}));
    // Slot 101 is past the 100 slots this kind reports, so it stays an error even with the fault.
    EXPECT_EQ(ericsson.Send("AT+CMGR=101\r"), Answer({"+CMS ERROR: 321"}))
        << "beyond the memory stays an error";
    // The reply is not checked; because OpenModule emptied the memory, the text lands in slot 1,
    // written without an address.
    ericsson.Send("AT+CMGW\rtext\x1A");
    // A filled slot still reads back in full, with an empty address, so the fault does not hide a
    // filled slot.
    EXPECT_EQ(ericsson.Send("AT+CMGR=1\r"), Answer({"+CMGR: \"STO UNSENT\",\"\",", "text", "OK"}));

    // Kind A with the same fault keeps its own empty-slot answer, the "+CMGR: 0,,0" form its table
    // gives without any fault.
    SimLine siemens = OpenModule("A");
    siemens.sim->Update(
        [](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { f.emptySlotOk = true; });
    EXPECT_EQ(siemens.Send("AT+CMGR=5\r"), Answer({"+CMGR: 0,,0", "OK"}))
        << "this kind has its own empty form";
}

} // namespace
