// Basic, identity and network commands of the simulated module.
#include "simulator/gsm_module.h"

#include <string>

namespace sim {
namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

void Ok(GsmModule&, const AtCommand&, Reply&, Time) {}

void Echo(GsmModule& m, const AtCommand& c, Reply&, Time) {
    m.state.echo = c.args == "1";
}

void Information(GsmModule& m, const AtCommand&, Reply& r, Time) {
    r.lines = {m.profile.manufacturer, m.profile.model, m.profile.revision};
}

// Identity answers: bare lines, or the command's own prefix followed by the text.
void Identity(GsmModule& m, const AtCommand& c, Reply& r, const std::string& value) {
    if (c.form == CommandForm::Test)
        return;
    r.lines.push_back(m.profile.prefixedIdentity ? c.name + ": " + value : value);
}

void Manufacturer(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    Identity(m, c, r, m.profile.manufacturer);
}
void Model(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    Identity(m, c, r, m.profile.model);
}
void Revision(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    Identity(m, c, r, m.profile.revision);
}
void SerialNumber(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    Identity(m, c, r, m.profile.imei);
}

void Subscriber(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (m.SimLocked()) {
        r.final = m.CmeError(11);
        return;
    }
    Identity(m, c, r, m.profile.imsi);
}

void CardIdentity(GsmModule& m, const AtCommand&, Reply& r, Time) {
    if (!m.profile.hasScid) {
        r.final = "ERROR";
        return;
    }
    r.lines.push_back("^SCID: " + m.profile.iccid); // no quotes, unlike most identity answers
}

void SignalQuality(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test)
        r.lines.push_back("+CSQ: (0-31" + m.Sep() + "99),(0-7" + m.Sep() + "99)");
    else
        r.lines.push_back("+CSQ: " + std::to_string(m.Rssi()) + m.Sep() + "99");
}

void Operator(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read)
        r.lines.push_back(m.Registered() ? "+COPS: 0" + m.Sep() + "0" + m.Sep() + Quoted(m.state.operatorName)
                                         : std::string("+COPS: 0"));
}

void Registration(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read)
        r.lines.push_back("+CREG: 0" + m.Sep() + (m.Registered() ? "1" : "2"));
}

void ErrorMode(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read)
        r.lines.push_back("+CMEE: " + std::to_string(m.state.cmee));
    else if (c.form == CommandForm::Set)
        m.state.cmee = c.args == "2" ? 2 : c.args == "0" ? 0 : 1;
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

void Lock(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    const auto args = SplitArgs(c.args);
    if (c.form != CommandForm::Set || args.size() < 2) {
        r.final = c.form == CommandForm::Test ? "OK" : "ERROR";
        if (c.form == CommandForm::Test)
            r.lines.push_back("+CLCK: (\"SC\")");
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
    if (c.form != CommandForm::Set)
        return;
    const auto args = SplitArgs(c.args);
    if (m.SimLocked()) {
        r.final = m.CmeError(11);
    } else if (!m.Registered()) {
        r.final = m.CmeError(30);
    } else if (args.size() >= 2 && !args[1].empty()) {
        // The network's answer comes as a result code some seconds after the OK.
        r.later.emplace_back(milliseconds(3000),
                             "+CUSD: 0" + m.Sep() + Quoted(m.state.creditText) + m.Sep() + "15");
    }
}

// Serving and neighbour cells, as the TC35 family prints them (columns padded with blanks).
void CellMonitor(GsmModule& m, const AtCommand&, Reply& r, Time) {
    if (!m.profile.hasMonp) {
        r.final = "ERROR";
        return;
    }
    r.lines.push_back("chann rs  dBm   PLMN   BCC C1 C2");
    constexpr int kCells[][2] = {{504, 18}, {512, 25}, {22, 12}, {87, 30}, {640, 7}, {698, 3}};
    for (const auto& cell : kCells) {
        const int rs = m.faults.noNetwork ? 0 : cell[1];
        r.lines.push_back(std::to_string(cell[0]) + "   " + std::to_string(rs) + "  " +
                          std::to_string(-110 + rs * 2) + "  22201  1  27 27");
    }
}

constexpr CommandEntry kBasic[] = {
    {"", Ok},   {"E", Echo}, {"V", Ok}, {"Q", Ok}, {"Z", Ok}, {"&F", Ok},         {"&W", Ok},
    {"&C", Ok}, {"&D", Ok},  {"X", Ok}, {"H", Ok}, {"S", Ok}, {"I", Information},
};

constexpr CommandEntry kIdentity[] = {
    {"+CGMI", Manufacturer}, {"+GMI", Manufacturer},  {"+CGMM", Model},        {"+GMM", Model},
    {"+CGMR", Revision},     {"+GMR", Revision},      {"+CGSN", SerialNumber}, {"+GSN", SerialNumber},
    {"+CIMI", Subscriber},   {"^SCID", CardIdentity},
};

constexpr CommandEntry kNetwork[] = {
    {"+CSQ", SignalQuality}, {"+COPS", Operator}, {"+CREG", Registration}, {"+CMEE", ErrorMode},
    {"+CPIN", Pin},          {"+CLCK", Lock},     {"+CUSD", Ussd},         {"^MONP", CellMonitor},
};

} // namespace

std::span<const CommandEntry> BasicCommands() {
    return kBasic;
}
std::span<const CommandEntry> IdentityCommands() {
    return kIdentity;
}
std::span<const CommandEntry> NetworkCommands() {
    return kNetwork;
}

} // namespace sim
