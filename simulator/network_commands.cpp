// Network and SIM commands of the simulated module: signal, operator, registration, PIN,
// facility lock, USSD and the TC35 family's cell monitor.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

#include <algorithm>
#include <string>

namespace sim {
namespace {

// The network the simulated SIM belongs to, in the short and numeric forms of +COPS.
constexpr const char* kOperatorShort = "TIM";
constexpr const char* kOperatorNumeric = "22201";
// Location area and cell of the serving cell, as +CREG=2 shows them.
constexpr const char* kLocation = "\"5A2B\"";
constexpr const char* kCell = "\"3C1F\"";

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::optional<int> Number(const std::string& text, int highest) {
    const auto v = text.empty() ? std::optional<int>(0) : ParseNumber(text);
    if (!v || *v > highest)
        return std::nullopt;
    return v;
}

void SignalQuality(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test)
        r.lines.push_back("+CSQ: (0-31" + m.Sep() + "99),(0-7" + m.Sep() + "99)");
    else
        r.lines.push_back("+CSQ: " + std::to_string(m.Rssi()) + m.Sep() + "99");
}

std::string OperatorName(GsmModule& m, int format) {
    return format == 2 ? kOperatorNumeric : format == 1 ? kOperatorShort : m.state.operatorName;
}

bool HasFormat(GsmModule& m, int format) {
    for (int f : m.profile.copsFormats)
        if (f == format)
            return true;
    return false;
}

void Operator(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    const std::string s = m.Sep();
    if (c.form == CommandForm::Read) {
        r.lines.push_back(m.Registered() ? "+COPS: 0" + s + std::to_string(m.state.settings.copsFormat) + s +
                                               Quoted(OperatorName(m, m.state.settings.copsFormat))
                                         : std::string("+COPS: 0"));
        return;
    }
    if (c.form == CommandForm::Test) {
        std::string line = "+COPS: ";
        if (m.Registered())
            line += "(2" + s + Quoted(m.state.operatorName) + s + Quoted(kOperatorShort) + s +
                    Quoted(kOperatorNumeric) + ")";
        r.lines.push_back(line + s + s + "(0-4)" + s + RangeText(m.profile.copsFormats));
        return;
    }
    // Automatic or manual choice of the one network there is; "deregister" is not simulated.
    const auto args = SplitArgs(c.args);
    const auto mode = Number(args.empty() ? "" : args[0], 4);
    const auto format =
        args.size() >= 2 ? Number(args[1], 2) : std::optional<int>(m.state.settings.copsFormat);
    if (!mode || !format || !HasFormat(m, *format) || args.size() > 3) {
        r.final = "ERROR";
        return;
    }
    if (*mode == 2) {
        r.final = m.CmeError(4);
        return;
    }
    // Manual choice (1) of another network fails; with fallback (4) the automatic one takes over.
    const bool other = args.size() == 3 && args[2] != OperatorName(m, *format);
    if ((*mode == 1 || *mode == 4) && (!m.Registered() || (*mode == 1 && other))) {
        r.final = m.CmeError(30);
        return;
    }
    m.state.settings.copsFormat = *format;
}

void Registration(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CREG: (0-2)");
    } else if (c.form == CommandForm::Read) {
        // 1 registered, 2 searching, 0 not searching (a SIM that still waits for its PIN).
        const std::string stat = m.Registered() ? "1" : m.SimLocked() ? "0" : "2";
        std::string line = "+CREG: " + std::to_string(m.state.settings.cregMode) + m.Sep() + stat;
        if (m.state.settings.cregMode == 2 && m.Registered())
            line += m.Sep() + kLocation + m.Sep() + kCell;
        r.lines.push_back(line);
    } else if (const auto n = Number(c.args, 2)) {
        m.state.settings.cregMode = *n;
    } else {
        r.final = "ERROR";
    }
}

void Pin(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read) {
        r.lines.push_back(!m.SimLocked()            ? "+CPIN: READY"
                          : m.state.pinAttempts > 0 ? "+CPIN: SIM PIN"
                                                    : "+CPIN: SIM PUK");
        return;
    }
    if (c.form != CommandForm::Set)
        return;
    const auto args = SplitArgs(c.args);
    if (!m.SimLocked()) {
        r.final = m.CmeError(3); // no PIN is pending
    } else if (m.state.pinAttempts == 0) {
        r.final = m.CmeError(12);
    } else if (args.empty() || args[0] != m.state.pin) {
        --m.state.pinAttempts;
        r.final = m.CmeError(16);
    } else {
        m.state.pinEntered = true;
        m.state.pinAttempts = 3;
    }
}

// The TC35 family's PIN retry counter: the attempts left for the PIN the SIM waits for.
void PinCounter(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test)
        return;
    r.lines.push_back("^SPIC: " + std::to_string(m.state.pinAttempts));
}

void Lock(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CLCK: (\"SC\")");
        return;
    }
    const auto args = SplitArgs(c.args);
    if (args.size() < 2) {
        r.final = "ERROR";
        return;
    }
    if (args[0] != "SC" && args[0] != "sc") {
        r.final = m.CmeError(4);
        return;
    }
    if (args[1] == "2") {
        r.lines.push_back("+CLCK: " + std::string(m.state.pinLock ? "1" : "0"));
        return;
    }
    if (m.SimLocked()) {
        r.final = m.CmeError(11);
    } else if (m.SimBusy(now)) {
        r.final = m.CmeError(14);
    } else if (args.size() < 3 || args[2] != m.state.pin) {
        --m.state.pinAttempts;
        r.final = m.CmeError(16);
    } else {
        m.state.pinLock = args[1] == "1";
    }
}

void Ussd(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CUSD: (0-2)");
        return;
    }
    if (c.form == CommandForm::Read) {
        r.lines.push_back("+CUSD: " + std::to_string(m.state.settings.cusdMode));
        return;
    }
    const auto args = SplitArgs(c.args);
    const auto n = Number(args.empty() ? "" : args[0], 2);
    if (!n) {
        r.final = "ERROR";
        return;
    }
    const bool asks = args.size() >= 2 && !args[1].empty();
    if (asks && m.SimLocked()) {
        r.final = m.CmeError(11);
    } else if (asks && !m.Registered()) {
        r.final = m.CmeError(30);
    } else {
        m.state.settings.cusdMode = *n == 2 ? m.state.settings.cusdMode : *n; // 2 cancels the session
        // The network's answer comes as a result code some seconds after the OK.
        if (asks && *n == 1)
            r.later.emplace_back(milliseconds(3000),
                                 "+CUSD: 0" + m.Sep() + Quoted(m.ToTe(m.state.creditText)) + m.Sep() + "15");
    }
}

// Serving and neighbour cells, as the TC35 family prints them (columns padded with blanks).
void CellMonitor(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test)
        return;
    r.lines.push_back("chann rs  dBm   PLMN   BCC C1 C2");
    constexpr int kCells[][2] = {{504, 18}, {512, 25}, {22, 12}, {87, 30}, {640, 7}, {698, 3}};
    for (const auto& cell : kCells) {
        const int rs = m.faults.noNetwork ? 0 : cell[1];
        r.lines.push_back(std::to_string(cell[0]) + "   " + std::to_string(rs) + "  " +
                          std::to_string(-110 + rs * 2) + "  " + kOperatorNumeric + "  1  27 27");
    }
}

// 27.007 +CFUN=[<fun>[,<rst>]]: 1 full, 0 minimum and 4 radio off; <rst> 1 resets the
// module first, as switching it off and on does (the SIM asks for its PIN again).
constexpr int kFunctionalities[] = {0, 1, 4};

void Functionality(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CFUN: " + RangeText({std::begin(kFunctionalities), std::end(kFunctionalities)}) +
                          m.Sep() + "(0,1)");
        return;
    }
    if (c.form == CommandForm::Read) {
        r.lines.push_back("+CFUN: " + std::to_string(m.state.functionality));
        return;
    }
    const auto args = SplitArgs(c.args);
    const auto fun = Number(args.empty() ? "1" : args[0], 4);
    const auto reset = Number(args.size() >= 2 ? args[1] : "0", 1);
    const bool known = fun && std::find(std::begin(kFunctionalities), std::end(kFunctionalities), *fun) !=
                                  std::end(kFunctionalities);
    if (!known || !reset || args.size() > 2) {
        r.final = m.CmeError(4);
        return;
    }
    if (*reset == 1)
        m.PowerOn();
    m.state.functionality = *fun;
}

constexpr CommandEntry kNetwork[] = {
    {"+CFUN", Functionality, kSet | kRead | kTest},
    {"+CSQ", SignalQuality, kExec | kTest},
    {"+COPS", Operator, kSet | kRead | kTest},
    {"+CREG", Registration, kSet | kRead | kTest},
    {"+CPIN", Pin, kSet | kRead | kTest},
    {"^SPIC", PinCounter, kExec | kTest},
    {"+CLCK", Lock, kSet | kTest},
    {"+CUSD", Ussd, kSet | kRead | kTest},
    {"^MONP", CellMonitor, kExec | kTest},
};

} // namespace

std::span<const CommandEntry> NetworkCommands() {
    return kNetwork;
}

} // namespace sim
