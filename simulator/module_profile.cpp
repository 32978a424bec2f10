/*
 * Holds the three fixed module profiles and the lookups over them. Each profile is a
 * namespace-scope ModuleProfile constant built with designated initializers. It fixes the identity
 * texts, the reply quirks, the phone memories and the supported values. ProfileFor returns a
 * reference to one of them, which stays valid for the whole program. FindMemory searches a
 * profile's memory list by name, and Misses searches its list of absent commands.
 */
#include "simulator/module_profile.h"

#include <algorithm>

namespace sim {
namespace {

// Call lists hold the last ten calls and are filled by the module itself.
PhoneMemory CallList(const char* name) {
    // Every call list gets the same sizes and the same last field; only the name differs.
    return {name, 10, 20, 17, false};
}

// <mode>, <mt>, <bm>, <ds>, <bfr> of +CNMI as 27.005 lists them.
const std::array<std::vector<int>, 5> kCnmiCommon{{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 3}, {0, 1, 2}, {0, 1}}};

const ModuleProfile kSiemens{
    .kind = ModuleKind::Siemens,
    .echoDefault = true,
    .prefixedIdentity = false,
    .manufacturer = "SIEMENS",
    .model = "TC35",
    .revision = "REVISION 02.10",
    .imei = "351234567890123",
    .imsi = "222015602123456",
    .iccid = "89390100001234567890",
    .information = {{"SIEMENS", "TC35", "REVISION 02.10"}},
    .missing = {},
    .spaceAfterComma = false,
    .alphaSlot = true,
    .emptySlotZero = true,
    .countsInCpbs = true,
    .okWhenTooLong = true,
    .smsCapacity = 40,
    .smsMemory = "SM",
    .defaultPhoneBook = "SM",
    .memories = {{"SM", 100, 20, 17, true}, CallList("RC"), CallList("MC")},
    .characterSets = {"GSM", "UCS2"},
    .defaultCharacterSet = "GSM",
    .copsFormats = {0, 2}, // no short alphanumeric form
    .cnmiValues = {{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 3}, {0, 1, 2}, {1}}},
};

const ModuleProfile kMotorola{
    .kind = ModuleKind::Motorola,
    .echoDefault = false, // the G-series manuals give E0 as the default
    .prefixedIdentity = true,
    .manufacturer = "\"Motorola CE, Copyright 2000\"",
    .model = "\"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=G20\"",
    .revision = "\"G20_G_0C.11.45R\"",
    .imei = "\"004400013805666\"",
    .imsi = "222015602123456",
    .iccid = "",
    .information = {{"\"Motorola CE, Copyright 2000\"", "\"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=G20\"",
                     "\"G20_G_0C.11.45R\""}},
    .missing = {"^SCID", "^MONP", "^SPIC"},
    .spaceAfterComma = true,
    .alphaSlot = false,
    .emptySlotZero = false,
    .countsInCpbs = false,
    .okWhenTooLong = false,
    .smsCapacity = 200,
    .smsMemory = "MT",
    .defaultPhoneBook = "MT",
    .memories = {{"MT", 200, 32, 16, true},
                 {"SM", 100, 20, 14, true},
                 {"ME", 100, 32, 16, true},
                 CallList("RC"),
                 CallList("MC"),
                 CallList("DC")},
    // "HEX" is taken as "UCS2", as the G-series manuals say.
    .characterSets = {"GSM", "UCS2", "HEX", "UTF8", "8859-1", "ASCII"},
    .defaultCharacterSet = "ASCII",
    .copsFormats = {0, 1, 2},
    .cnmiValues = kCnmiCommon,
};

const ModuleProfile kEricsson{
    .kind = ModuleKind::Ericsson,
    .echoDefault = true,
    .prefixedIdentity = false,
    .manufacturer = "ERICSSON",
    .model = "6100501-BV",
    .revision = "R2A009prgCXC1122112",
    .imei = "3512345678901201", // IMEISV: IMEI and software version
    .imsi = "222015602123456",
    .iccid = "",
    // ATI0 is the model, ATI1 the revision.
    .information = {{"6100501-BV"}, {"R2A009prgCXC1122112"}},
    .missing = {"^SCID", "^MONP", "^SPIC", "+GSN"},
    .spaceAfterComma = false,
    .alphaSlot = true,
    .emptySlotZero = false,
    .countsInCpbs = false,
    .okWhenTooLong = false,
    .smsCapacity = 100,
    .smsMemory = "SM",
    .defaultPhoneBook = "SM",
    .memories = {{"SM", 100, 20, 18, true},
                 {"ME", 100, 20, 18, true},
                 CallList("RC"),
                 CallList("MC"),
                 CallList("DC")},
    .characterSets = {"GSM", "IRA", "8859-1", "UTF-8", "UCS2"},
    .defaultCharacterSet = "GSM",
    .copsFormats = {0, 1, 2},
    .cnmiValues = kCnmiCommon,
};

} // namespace

// The final return is reached only for a value outside the three enumerators; it falls back to the
// Siemens profile.
const ModuleProfile& ProfileFor(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Siemens:
        return kSiemens;
    case ModuleKind::Motorola:
        return kMotorola;
    case ModuleKind::Ericsson:
        return kEricsson;
    }
    return kSiemens;
}

// Exact, case-sensitive match on the name. The result points into the profile's own list, and it
// is nullptr when no memory has that name.
const PhoneMemory* FindMemory(const ModuleProfile& profile, const std::string& name) {
    for (const auto& m : profile.memories)
        if (m.name == name)
            return &m;
    return nullptr;
}

// Exact match on the command name, e.g. "+GSN" is missing only in the Ericsson profile.
bool Misses(const ModuleProfile& profile, const std::string& command) {
    return std::find(profile.missing.begin(), profile.missing.end(), command) != profile.missing.end();
}

} // namespace sim
