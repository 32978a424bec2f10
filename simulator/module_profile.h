#pragma once
#include "simulator/sim_types.h"

#include <array>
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
    // ATI<n>: the lines of page n; a page that is empty or beyond the list is refused.
    std::vector<std::vector<std::string>> information;
    // Commands of the tables this kind does not have: it answers them ERROR.
    std::vector<std::string> missing;
    bool spaceAfterComma; // "+CSQ: 17, 99", "+CMGR: \"STO UNSENT\", \"\""
    bool alphaSlot;       // a message header keeps the comma of its empty <alpha>
    bool emptySlotZero;   // an empty SMS slot reads "+CMGR: 0,,0" instead of an error
    bool countsInCpbs;    // "+CPBS: \"SM\",5,100" instead of "+CPBS: \"SM\""
    bool okWhenTooLong;   // an SMS text that does not fit answers OK and is not stored
    int smsCapacity;
    std::string smsMemory; // the one message memory, by its +CPMS name
    std::string defaultPhoneBook;
    std::vector<PhoneMemory> memories;
    std::vector<std::string> characterSets; // +CSCS, in the order the module lists them
    std::string defaultCharacterSet;
    std::vector<int> copsFormats;               // <format>s of +COPS
    std::array<std::vector<int>, 5> cnmiValues; // supported <mode>, <mt>, <bm>, <ds>, <bfr>
};

const ModuleProfile& ProfileFor(ModuleKind kind);
const PhoneMemory* FindMemory(const ModuleProfile& profile, const std::string& name);
bool Misses(const ModuleProfile& profile, const std::string& command);

} // namespace sim
