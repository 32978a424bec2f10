// Message service settings: +CSMS, +CPMS, +CNMI, +CSDH, +CSMP, +CSCA.
#include "simulator/gsm_module.h"

#include "simulator/sim_text.h"

#include <algorithm>
#include <string>

namespace sim {
namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Joins the first count values with m.Sep(); both callers pass the array's full size.
template <std::size_t N>
std::string Listed(GsmModule& m, const std::array<int, N>& values, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? m.Sep() : "") + std::to_string(values[i]);
    return out;
}

// Numbers given in a set command, each checked by `valid(position, value)`; positions left
// empty keep what `values` holds.
template <std::size_t N, typename Valid>
bool TakeNumbers(const AtCommand& c, std::array<int, N>& values, Valid valid) {
    // More arguments than the array holds is a failure; fewer arguments leave the tail untouched.
    const auto args = SplitArgs(c.args);
    if (args.size() > N)
        return false;
    // Works on a copy, so a bad value anywhere keeps every old value: with values {2,1,0}, the
    // argument ",3" gives {2,3,0}, while "1,x" fails and leaves {2,1,0}.
    std::array<int, N> taken = values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].empty())
            continue;
        const auto v = ParseNumber(args[i]);
        if (!v || !valid(i, *v))
            return false;
        taken[i] = *v;
    }
    values = taken;
    return true;
}

// A set accepts only service 0 or 1 and answers like the read form, but without the service
// number; the set and read forms both report the three supports as 1.
void Service(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CSMS: (0,1)");
        return;
    }
    if (c.form == CommandForm::Set) {
        const auto v = ParseNumber(c.args);
        if (!v || *v > 1) {
            r.final = m.CmsError(303);
            return;
        }
        m.state.settings.csms = *v;
    }
    const std::string s = m.Sep();
    r.lines.push_back(
        "+CSMS: " + (c.form == CommandForm::Read ? std::to_string(m.state.settings.csms) + s : "") + "1" + s +
        "1" + s + "1");
}

// The one message memory serves reading, writing and receiving alike.
void Storage(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    // The test form lists the one memory three times; a set needs one to three arguments, each of
    // which must equal the profile's memory name once upper-cased, or else it gets CMS error 302.
    const std::string memory = Quoted(m.profile.smsMemory);
    const std::string s = m.Sep();
    if (c.form == CommandForm::Test) {
        const std::string list = "(" + memory + ")";
        r.lines.push_back("+CPMS: " + list + s + list + s + list);
        return;
    }
    if (SmsRefused(m, r, now))
        return;
    const auto args = SplitArgs(c.args);
    if (c.form == CommandForm::Set &&
        (args.empty() || args.size() > 3 || std::any_of(args.begin(), args.end(), [&](const std::string& a) {
             return UpperText(a) != m.profile.smsMemory;
         }))) {
        r.final = m.CmsError(302);
        return;
    }
    // The read form puts the quoted memory name before each pair of counts, while a set gives the
    // counts alone: 3 messages in 30 slots with "," give "+CPMS: 3,30,3,30,3,30".
    const std::string name = c.form == CommandForm::Read ? memory + s : "";
    const std::string used = std::to_string(m.state.sms.size()) + s + std::to_string(m.profile.smsCapacity);
    r.lines.push_back("+CPMS: " + name + used + s + name + used + s + name + used);
}

void Indications(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        // The test form builds one range per position from the profile's allowed values for that
        // position.
        std::string line = "+CNMI: ";
        for (std::size_t i = 0; i < m.profile.cnmiValues.size(); ++i)
            line += (i ? m.Sep() : "") + RangeText(m.profile.cnmiValues[i]);
        r.lines.push_back(line);
    } else if (c.form == CommandForm::Read) {
        r.lines.push_back("+CNMI: " + Listed(m, m.state.settings.cnmi, m.state.settings.cnmi.size()));
    } else if (!TakeNumbers(c, m.state.settings.cnmi, [&](std::size_t i, int v) {
                   const auto& allowed = m.profile.cnmiValues[i];
                   return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
               })) {
        r.final = m.CmsError(303);
    }
}

void ShowDetails(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    if (c.form == CommandForm::Test) {
        r.lines.push_back("+CSDH: (0,1)");
    } else if (c.form == CommandForm::Read) {
        r.lines.push_back("+CSDH: " + std::to_string(m.state.settings.csdh));
    } else {
        // An empty argument sets 0, so "AT+CSDH=" turns the details off; this command answers
        // plain ERROR, not a CMS error.
        const auto v = c.args.empty() ? std::optional<int>(0) : ParseNumber(c.args);
        if (!v || *v > 1)
            r.final = "ERROR";
        else
            m.state.settings.csdh = *v;
    }
}

// <fo>, <vp>, <pid>, <dcs> of the messages written next; <vp> only in its relative form.
void Parameters(GsmModule& m, const AtCommand& c, Reply& r, Time) {
    // The test form gives only the final result; a set checks only that each value is at most 255.
    if (c.form == CommandForm::Read)
        r.lines.push_back("+CSMP: " + Listed(m, m.state.settings.csmp, m.state.settings.csmp.size()));
    else if (c.form == CommandForm::Set &&
             !TakeNumbers(c, m.state.settings.csmp, [](std::size_t, int v) { return v <= 255; }))
        r.final = m.CmsError(305);
}

void ServiceCentre(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    // The read form answers with the number converted for the TE and its AddressType, so a number
    // starting with '+' shows 145.
    if (c.form == CommandForm::Test || SmsRefused(m, r, now))
        return;
    if (c.form == CommandForm::Read) {
        r.lines.push_back("+CSCA: " + Quoted(m.ToTe(m.state.serviceCentre)) + m.Sep() +
                          std::to_string(AddressType(m.state.serviceCentre)));
        return;
    }
    const auto args = SplitArgs(c.args);
    const auto number = m.FromTe(args.empty() ? "" : args[0]);
    // A set needs a non-empty number and at most two arguments; only the number is stored, since
    // its type is derived from it on read.
    if (!number || number->empty() || args.size() > 2) {
        r.final = m.CmsError(305);
        return;
    }
    m.state.serviceCentre = *number;
}

constexpr CommandEntry kSettings[] = {
    {"+CSMS", Service, kSet | kRead | kTest},     {"+CPMS", Storage, kSet | kRead | kTest},
    {"+CNMI", Indications, kSet | kRead | kTest}, {"+CSDH", ShowDetails, kSet | kRead | kTest},
    {"+CSMP", Parameters, kSet | kRead | kTest},  {"+CSCA", ServiceCentre, kSet | kRead | kTest},
};

} // namespace

std::span<const CommandEntry> SmsSettingCommands() {
    return kSettings;
}

} // namespace sim
