// The SMS memory in text mode: +CMGF, +CMGR, +CMGW (with its prompt), +CMGD, +CMGL.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sim {
namespace {

// The four statuses a stored message can carry; KnownStatus accepts only these exact upper-case
// strings, so +CMGW and +CMGL upper-case their argument before checking it.
constexpr const char* kStatuses[] = {"REC UNREAD", "REC READ", "STO UNSENT", "STO SENT"};
// +CMGD=<index>,<delflag>: flag n (1 to 4) deletes the messages of the first n statuses.
constexpr const char* kDeleteOrder[] = {"REC READ", "STO SENT", "STO UNSENT", "REC UNREAD"};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

bool KnownStatus(const std::string& status) {
    return std::find(std::begin(kStatuses), std::end(kStatuses), status) != std::end(kStatuses);
}

// Parses a 1-based memory index and refuses anything that is not a number or lies outside
// 1..smsCapacity; with a capacity of 30, "0" and "31" give nullopt and "30" gives 30.
std::optional<int> Index(GsmModule& m, const std::string& text) {
    const auto n = ParseNumber(text);
    if (!n || *n < 1 || *n > m.profile.smsCapacity)
        return std::nullopt;
    return n;
}

// Puts m.Sep() between fields but not before the first, so an empty field still gets its
// separator: {"a", "", "b"} with "," gives "a,,b", which is how the empty <alpha> keeps its comma.
std::string Joined(GsmModule& m, const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? m.Sep() : "") + fields[i];
    return out;
}

// The header of a stored message as +CMGR (`listing` false) or +CMGL give it, in the
// module's own spacing. Every stored message is one written here (an SMS-SUBMIT); with
// +CSDH=1 its details follow.
std::string Header(GsmModule& m, const SmsMessage& msg, bool listing) {
    // The details follow +CSDH and also open the <alpha> slot even on a profile without alphaSlot.
    const bool details = m.state.settings.csdh == 1;
    std::vector<std::string> f{Quoted(msg.status), Quoted(m.ToTe(msg.address))};
    if (m.profile.alphaSlot || details) {
        f.emplace_back(); // <alpha>: left empty, its comma kept
        if (listing)
            f.emplace_back(); // <scts>: a message not sent has none
    }
    if (details) {
        const auto& p = m.state.settings.csmp;
        const std::string toda = std::to_string(AddressType(msg.address));
        // The length is the byte count of the stored text, taken before any conversion for the TE.
        const std::string length = std::to_string(msg.text.size());
        // The +CSMP values are held as <fo>,<vp>,<pid>,<dcs>, but the +CMGR header wants
        // <fo>,<pid>,<dcs>,<vp>, hence the order p[0], p[2], p[3], p[1], then the service centre,
        // its type and the length; +CMGL shows only the address type and the length.
        if (listing)
            f.insert(f.end(), {toda, length});
        else
            f.insert(f.end(), {toda, std::to_string(p[0]), std::to_string(p[2]), std::to_string(p[3]),
                               std::to_string(p[1]), Quoted(m.ToTe(m.state.serviceCentre)),
                               std::to_string(AddressType(m.state.serviceCentre)), length});
    }
    return Joined(m, f);
}

// Only text mode exists: a set with "1" changes nothing and keeps the final result, and any other
// argument gives plain ERROR rather than a CMS error.
void Format(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Read)
        r.lines.push_back("+CMGF: " + std::to_string(m.state.settings.cmgf));
    else if (c.form == CommandForm::Test)
        r.lines.push_back("+CMGF: (1)"); // PDU mode is not simulated
    else if (c.args != "1")
        r.final = "ERROR";
}

void Read(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    // The test form answers with the final result alone; SmsRefused writes its own CMS error into
    // r when it refuses.
    if (c.form == CommandForm::Test || SmsRefused(m, r, now))
        return;
    const auto index = Index(m, c.args);
    if (!index) {
        r.final = m.CmsError(321);
        return;
    }
    const auto it = m.state.sms.find(*index);
    // A valid but empty slot is answered in one of three ways: a placeholder line when the profile
    // has emptySlotZero, a bare final result when faults.emptySlotOk is set, and otherwise CMS
    // error 321, the same as for an index out of range.
    if (it == m.state.sms.end()) {
        if (m.profile.emptySlotZero)
            r.lines.push_back("+CMGR: 0,,0");
        else if (!m.faults.emptySlotOk)
            r.final = m.CmsError(321);
        return;
    }
    r.lines.push_back("+CMGR: " + Header(m, it->second, false));
    r.lines.push_back(m.ToTe(it->second.text));
}

void Write(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test || SmsRefused(m, r, now))
        return;
    // The first argument is the address; the third, when present and not empty, replaces the
    // default status after upper-casing, so "sto sent" is accepted.
    const auto args = SplitArgs(c.args);
    SmsMessage pending;
    const auto address = m.FromTe(args.empty() ? "" : args[0]);
    if (args.size() >= 3 && !args[2].empty())
        pending.status = UpperText(args[2]);
    // More than three arguments, an address FromTe cannot convert, or a status outside kStatuses
    // gives CMS error 305, and no input is started.
    if (!address || args.size() > 3 || !KnownStatus(pending.status)) {
        r.final = m.CmsError(305);
        return;
    }
    pending.address = *address;
    // The pending message waits in the module until the typed text arrives, and CompleteSmsWrite
    // then copies it, so its address and status must be set before this call.
    m.BeginSmsInput(pending);
    r.prompt = true;
}

void Delete(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        // With a capacity of 30 and "," as the separator, the line is "+CMGD: (1-30),(0-4)".
        r.lines.push_back("+CMGD: (1-" + std::to_string(m.profile.smsCapacity) + ")" + m.Sep() + "(0-4)");
        return;
    }
    if (SmsRefused(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    // A lone index means flag 0; with no arguments at all the flag is also 0, and the missing
    // index then gives CMS error 321.
    const auto flag = args.size() >= 2 ? ParseNumber(args[1]) : std::optional<int>(0);
    if (!flag || *flag > 4 || args.size() > 2) {
        r.final = m.CmsError(305);
        return;
    }
    if (*flag > 0) {
        // The index is not looked at: the flag deletes by status.
        const auto last = std::begin(kDeleteOrder) + *flag;
        // The flag counts how many leading kDeleteOrder entries are deleted: flag 2 removes every
        // REC READ and STO SENT message, and flag 4 removes all of them.
        std::erase_if(m.state.sms, [&](const auto& slot) {
            return std::find(std::begin(kDeleteOrder), last, slot.second.status) != last;
        });
        return;
    }
    const auto index = args.empty() ? std::nullopt : Index(m, args[0]);
    if (!index) {
        r.final = m.CmsError(321);
        return;
    }
    // Erasing a valid slot that holds nothing is not an error; the final result stays as it was.
    m.state.sms.erase(*index);
}

void List(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CMGL: (\"REC UNREAD\",\"REC READ\",\"STO UNSENT\",\"STO SENT\",\"ALL\")");
        return;
    }
    if (SmsRefused(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    // Without an argument, only REC UNREAD messages are listed; the argument is upper-cased, so
    // "all" works like "ALL".
    const std::string wanted = args.empty() ? "REC UNREAD" : UpperText(args[0]);
    if (args.size() > 1 || (wanted != "ALL" && !KnownStatus(wanted))) {
        r.final = m.CmsError(305);
        return;
    }
    for (const auto& [index, msg] : m.state.sms) {
        if (wanted != "ALL" && wanted != msg.status)
            continue;
        // Each message gives two lines: its index followed by its header, then its text converted
        // for the TE.
        r.lines.push_back("+CMGL: " + std::to_string(index) + m.Sep() + Header(m, msg, true));
        r.lines.push_back(m.ToTe(msg.text));
    }
}

constexpr CommandEntry kSms[] = {
    {"+CMGF", Format, kSet | kRead | kTest}, {"+CMGR", Read, kSet | kTest},
    {"+CMGW", Write, kExec | kSet | kTest},  {"+CMGD", Delete, kSet | kTest},
    {"+CMGL", List, kExec | kSet | kTest},
};

} // namespace

// Checks the SIM lock before the busy state, so a locked SIM reports 311 even while busy. It
// returns true whenever r.final is no longer "OK", so callers must pass a reply whose final is
// still "OK".
bool SmsRefused(GsmModule& m, Reply& r, Time now) {
    if (m.SimLocked())
        r.final = m.CmsError(311);
    else if (m.SimBusy(now))
        r.final = m.CmsError(500);
    return r.final != "OK";
}

// A number starting with '+' gets type 145; every other number, the empty one included, gets 129.
int AddressType(const std::string& number) {
    return !number.empty() && number[0] == '+' ? 145 : 129;
}

void GsmModule::CompleteSmsWrite(GsmModule& m, const std::string& typed, Reply& r) {
    // +CMGS and +CMGW share the prompt: a pending message marked kSendingStatus came from +CMGS
    // and goes to CompleteSmsSend instead of the memory.
    if (m.pendingSms.status == kSendingStatus) {
        CompleteSmsSend(m, typed, r);
        return;
    }
    const auto text = m.FromTe(typed);
    if (!text) {
        r.final = m.CmsError(305);
        return;
    }
    // kMaxSmsText bounds the text after FromTe has converted it, not the bytes as typed.
    if (text->size() > kMaxSmsText) {
        // Some modules answer OK and store nothing; the others say why.
        if (!m.profile.okWhenTooLong)
            r.final = m.CmsError(304);
        return;
    }
    // Takes the lowest free index: with slots 1, 2 and 4 used, the message goes to 3; when every
    // slot up to smsCapacity is used, it gets CMS error 322.
    int index = 1;
    while (index <= m.profile.smsCapacity && m.state.sms.count(index))
        ++index;
    if (index > m.profile.smsCapacity) {
        r.final = m.CmsError(322);
        return;
    }
    // The copy keeps the address and status given to +CMGW; only the text is added.
    SmsMessage msg = m.pendingSms;
    msg.text = *text;
    m.state.sms[index] = msg;
    r.lines.push_back("+CMGW: " + std::to_string(index));
}

std::span<const CommandEntry> SmsCommands() {
    return kSms;
}

} // namespace sim
