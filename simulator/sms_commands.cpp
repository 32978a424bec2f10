// The SMS memory in text mode: +CMGF, +CMGR, +CMGW (with its prompt), +CMGD, +CMGL.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

#include <string>

namespace sim {
namespace {

constexpr std::size_t kMaxSmsText = 160;

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A SIM that still waits for its PIN or is busy refuses SMS commands.
bool SimRefuses(GsmModule& m, Reply& r, Time now) {
    if (m.SimLocked()) {
        r.final = m.CmsError(311);
        return true;
    }
    if (m.SimBusy(now)) {
        r.final = m.CmsError(500);
        return true;
    }
    if (m.state.cmgf != 1) {
        r.final = m.CmsError(303); // PDU mode is not simulated
        return true;
    }
    return false;
}

std::optional<int> Index(GsmModule& m, const std::string& text) {
    const auto n = ParseNumber(text);
    if (!n || *n < 1 || *n > m.profile.smsCapacity)
        return std::nullopt;
    return n;
}

// The header of a stored message, in the module's own spacing.
std::string Header(GsmModule& m, const SmsMessage& msg) {
    std::string h = Quoted(msg.status) + m.Sep() + Quoted(msg.address);
    if (!m.profile.spaceAfterComma)
        h += ","; // the empty <alpha> keeps its comma
    return h;
}

void Format(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read)
        r.lines.push_back("+CMGF: " + std::to_string(m.state.cmgf));
    else if (c.form == CommandForm::Set)
        m.state.cmgf = c.args == "0" ? 0 : 1;
    else if (c.form == CommandForm::Test)
        r.lines.push_back("+CMGF: (0,1)");
}

void Read(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (SimRefuses(m, r, now))
        return;
    const auto index = Index(m, c.args);
    if (!index) {
        r.final = m.CmsError(321);
        return;
    }
    const auto it = m.state.sms.find(*index);
    if (it == m.state.sms.end()) {
        if (m.profile.emptySlotZero)
            r.lines.push_back("+CMGR: 0,,0");
        else
            r.final = m.CmsError(321);
        return;
    }
    r.lines.push_back("+CMGR: " + Header(m, it->second));
    r.lines.push_back(it->second.text);
}

void Write(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test)
        return;
    if (SimRefuses(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    SmsMessage pending;
    if (!args.empty())
        pending.address = args[0];
    if (args.size() >= 3 && !args[2].empty())
        pending.status = args[2];
    m.BeginSmsInput(pending);
    r.prompt = true;
}

void Delete(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CMGD: (1-" + std::to_string(m.profile.smsCapacity) + "),(0-4)");
        return;
    }
    if (SimRefuses(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    if (args.size() >= 2 && args[1] == "4") {
        m.state.sms.clear();
        return;
    }
    const auto index = args.empty() ? std::nullopt : Index(m, args[0]);
    if (!index) {
        r.final = m.CmsError(321);
        return;
    }
    m.state.sms.erase(*index);
}

void List(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CMGL: (\"REC UNREAD\",\"REC READ\",\"STO UNSENT\",\"STO SENT\",\"ALL\")");
        return;
    }
    if (SimRefuses(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    const std::string wanted = args.empty() ? "REC UNREAD" : UpperText(args[0]);
    for (const auto& [index, msg] : m.state.sms) {
        if (wanted != "ALL" && wanted != msg.status)
            continue;
        r.lines.push_back("+CMGL: " + std::to_string(index) + m.Sep() + Header(m, msg));
        r.lines.push_back(msg.text);
    }
}

void ServiceSettings(GsmModule&, const AtCommand&, Reply&, Time) {}

void Storage(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CPMS: (\"SM\"),(\"SM\"),(\"SM\")");
        return;
    }
    const std::string used =
        std::to_string(m.state.sms.size()) + m.Sep() + std::to_string(m.profile.smsCapacity);
    r.lines.push_back("+CPMS: " + std::string(c.form == CommandForm::Read ? "\"SM\"," : "") + used + m.Sep() +
                      (c.form == CommandForm::Read ? "\"SM\"," : "") + used + m.Sep() +
                      (c.form == CommandForm::Read ? "\"SM\"," : "") + used);
}

constexpr CommandEntry kSms[] = {
    {"+CMGF", Format},
    {"+CMGR", Read},
    {"+CMGW", Write},
    {"+CMGD", Delete},
    {"+CMGL", List},
    {"+CSDH", ServiceSettings},
    {"+CNMI", ServiceSettings},
    {"+CSMP", ServiceSettings},
    {"+CSCS", ServiceSettings},
    {"+CPMS", Storage},
};

} // namespace

void GsmModule::CompleteSmsWrite(GsmModule& m, const std::string& text, Reply& r) {
    if (m.pendingSms.status == kSendingStatus) {
        CompleteSmsSend(m, text, r);
        return;
    }
    if (text.size() > kMaxSmsText) {
        // Some modules answer OK and store nothing; the others say why.
        if (!m.profile.okWhenTooLong)
            r.final = m.CmsError(304);
        return;
    }
    int index = 1;
    while (index <= m.profile.smsCapacity && m.state.sms.count(index))
        ++index;
    if (index > m.profile.smsCapacity) {
        r.final = m.CmsError(322);
        return;
    }
    SmsMessage msg = m.pendingSms;
    msg.text = text;
    m.state.sms[index] = msg;
    r.lines.push_back("+CMGW: " + std::to_string(index));
}

std::span<const CommandEntry> SmsCommands() {
    return kSms;
}

} // namespace sim
