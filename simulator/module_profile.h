#pragma once
#include "simulator/sim_types.h"

#include <string>
#include <vector>

namespace sim {

struct PhoneMemory {
    std::string name;
    int size = 100;
    int numberLength = 20;
    int textLength = 17;
    bool writable = true;
};

// How one kind of module answers. The identity answers are whole reply texts as the
// module sends them (bare, or after the command's prefix with quotes), so the client
// meets exactly the variety real modules show.
struct ModuleProfile {
    ModuleKind kind;
    bool echoDefault;
    bool prefixedIdentity; // "+CGMI: ..." instead of a bare line
    std::string manufacturer, model, revision, imei, imsi, iccid;
    bool hasScid;         // AT^SCID
    bool hasMonp;         // AT^MONP
    bool spaceAfterComma; // "+CSQ: 17, 99", "+CMGR: \"STO UNSENT\", \"\""
    bool emptySlotZero;   // an empty SMS slot reads "+CMGR: 0,,0" instead of an error
    bool countsInCpbs;    // "+CPBS: \"SM\",5,100" instead of "+CPBS: \"SM\""
    bool okWhenTooLong;   // an SMS text that does not fit answers OK and is not stored
    int smsCapacity;
    std::string defaultPhoneBook;
    std::vector<PhoneMemory> memories;
};

const ModuleProfile& ProfileFor(ModuleKind kind);
const PhoneMemory* FindMemory(const ModuleProfile& profile, const std::string& name);

} // namespace sim
