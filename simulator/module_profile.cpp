#include "simulator/module_profile.h"

namespace sim {
namespace {

// Call lists hold the last ten calls and are filled by the module itself.
PhoneMemory CallList(const char* name) {
    return {name, 10, 20, 17, false};
}

const ModuleProfile kSiemens{
    ModuleKind::Siemens,
    true,
    false,
    "SIEMENS",
    "TC35",
    "REVISION 02.10",
    "351234567890123",
    "222015602123456",
    "89390100001234567890",
    true,
    true,
    false,
    true,
    true,
    true,
    40,
    "SM",
    {{"SM", 100, 20, 17, true}, CallList("RC"), CallList("MC")},
};

const ModuleProfile kMotorola{
    ModuleKind::Motorola,
    false, // the G-series manuals give E0 as the default
    true,
    "\"Motorola CE, Copyright 2000\"",
    "\"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=G20\"",
    "\"G20_G_0C.11.45R\"",
    "\"004400013805666\"",
    "222015602123456",
    "",
    false,
    false,
    true,
    false,
    true,
    false,
    200,
    "MT",
    {{"MT", 200, 32, 16, true},
     {"SM", 100, 20, 14, true},
     {"ME", 100, 32, 16, true},
     CallList("RC"),
     CallList("MC"),
     CallList("DC")},
};

const ModuleProfile kEricsson{
    ModuleKind::Ericsson,
    true,
    false,
    "ERICSSON",
    "6100501-BV",
    "R2A009prgCXC1122112",
    "3512345678901201", // IMEISV: IMEI and software version
    "222015602123456",
    "",
    false,
    false,
    false,
    false,
    false,
    false,
    100,
    "SM",
    {{"SM", 100, 20, 18, true}, {"ME", 100, 20, 18, true}, CallList("RC"), CallList("MC"), CallList("DC")},
};

} // namespace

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

const PhoneMemory* FindMemory(const ModuleProfile& profile, const std::string& name) {
    for (const auto& m : profile.memories)
        if (m.name == name)
            return &m;
    return nullptr;
}

} // namespace sim
