// Identity, character set and error reporting of the simulated module.
#include "simulator/gsm_module.h"

#include "simulator/charset.h"
#include "simulator/sim_text.h"

#include <string>

namespace sim {
namespace {

// Wraps the text in double quotes with no escaping.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Identity answers: bare lines, or the command's own prefix followed by the text; the
// test form of each only says the command is there.
void Identity(GsmModule& m, const AtCommand& c, Reply& r, const std::string& value) {
    // The test form adds no line, so the reply is a bare final result. With prefixedIdentity the
    // line is e.g. "+CGMI: " plus the text, taken as it stands from the profile.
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
    // Only the exec form checks the PIN. A locked SIM gives error 11, worded as +CMEE asks.
    if (c.form == CommandForm::Exec && m.SimLocked()) {
        r.final = m.CmeError(11);
        return;
    }
    Identity(m, c, r, m.profile.imsi);
}

void CardIdentity(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    // Only the exec form gives a line; the test form answers with the final result alone.
    if (c.form == CommandForm::Exec)
        r.lines.push_back("^SCID: " + m.profile.iccid); // no quotes, unlike most identity answers
}

void CharacterSet(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        std::string list;
        for (const auto& set : m.profile.characterSets)
            list += (list.empty() ? "" : ",") + Quoted(set);
        r.lines.push_back("+CSCS: (" + list + ")");
    } else if (c.form == CommandForm::Read) {
        r.lines.push_back("+CSCS: " + Quoted(m.state.settings.charset));
    } else {
        const auto args = SplitArgs(c.args);
        // The set form with no argument goes back to the profile's default. The name is
        // upper-cased, so "ucs2" selects "UCS2".
        const std::string wanted = args.empty() ? m.profile.defaultCharacterSet : UpperText(args[0]);
        bool listed = false;
        for (const auto& set : m.profile.characterSets)
            listed |= set == wanted;
        // The set must be both listed in the profile and known to the charset code. More than one
        // argument is refused, and on any refusal the old setting stays.
        if (args.size() > 1 || !listed || !KnownCharacterSet(wanted))
            r.final = "ERROR";
        else
            m.state.settings.charset = wanted;
    }
}

void ErrorMode(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CMEE: (0-2)");
    } else if (c.form == CommandForm::Read) {
        r.lines.push_back("+CMEE: " + std::to_string(m.state.settings.cmee));
    } else {
        // No argument means 0.
        const auto n = c.args.empty() ? std::optional<int>(0) : ParseNumber(c.args);
        if (!n || *n > 2)
            r.final = "ERROR";
        else
            m.state.settings.cmee = *n;
    }
}

// Identity commands take only the exec and test forms; the read and set forms are answered ERROR.
constexpr unsigned kIdentityForms = kExec | kTest;

// The +G... names are aliases that share the handlers of the +CG... names.
constexpr CommandEntry kIdentity[] = {
    {"+CGMI", Manufacturer, kIdentityForms},
    {"+GMI", Manufacturer, kIdentityForms},
    {"+CGMM", Model, kIdentityForms},
    {"+GMM", Model, kIdentityForms},
    {"+CGMR", Revision, kIdentityForms},
    {"+GMR", Revision, kIdentityForms},
    {"+CGSN", SerialNumber, kIdentityForms},
    {"+GSN", SerialNumber, kIdentityForms},
    {"+CIMI", Subscriber, kIdentityForms},
    {"^SCID", CardIdentity, kIdentityForms},
    {"+CSCS", CharacterSet, kSet | kRead | kTest},
    {"+CMEE", ErrorMode, kSet | kRead | kTest},
};

} // namespace

std::span<const CommandEntry> IdentityCommands() {
    return kIdentity;
}

} // namespace sim
