#pragma once
#include "config/image_types.h"
#include "config/records_a.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a variant I communicator's phone book lies depends on its module's maker.
// MOTOROLA: PX pointers 1..17, schedule 100, numbers 101..195, receiving centres 196..199.
// ERICSSON: numbers 1..95, receiving centres 96..99, schedule 100.
enum class PhoneModule { Motorola, Ericsson };

inline constexpr int kScheduleEntry = 100;
// Remote programming puts the ADT number into entry 95 under this label.
inline constexpr int kAdtEntry = 95;
inline constexpr const char* kAdtLabel = "ADT";
inline constexpr int kRemoteEntries = 99;

// One entry as written: entry,"number",,"label".
std::string PhoneBookEntryTextI(int entry, std::string_view number, std::string_view label);
// The pointer entry n (1..17) of a MOTOROLA module: the index of the SMS holding PXn.
std::string PxPointerEntryText(int n, int messageIndex);

// The schedule entry: minutes from now to the first periodic SMS and to the first test
// report, six digits each, and "#" with the SMS command code as its label.
PhoneEntryText ScheduleEntry(const Tag_GlobalBuffer& image, TDateTime now);

// One entry the upload writes: where, the number and the label.
struct PhoneBookWrite {
    int Entry = 0;
    std::string Number;
    std::string Label;
};
// Every entry the upload writes after erasing, in its order: the numbers, the receiving
// centres, the schedule. Entries whose number is blank are left out.
std::vector<PhoneBookWrite> PhoneBookWritesI(const Tag_GlobalBuffer& image, PhoneModule module,
                                             TDateTime now);
// The same as the arguments of the write command.
std::vector<PhoneEntryText> BuildPhoneBookEntriesI(const Tag_GlobalBuffer& image, PhoneModule module,
                                                   TDateTime now);

// Remote programming sends entries 1..99 as texts of their own: "01","number",,"label" or
// the bare two-digit entry number for an entry without a number.
std::array<std::string, kRemoteEntries> BuildRemotePhoneEntries(const Tag_GlobalBuffer& image);

// One +CPBR reply line decoded. Entry is -1 when the line carries no numeric entry number.
struct PhoneBookLine {
    int Entry = -1;
    std::string Number;
    std::string Label;
    friend bool operator==(const PhoneBookLine&, const PhoneBookLine&) = default;
};
PhoneBookLine ParsePhoneBookLine(std::string_view line);

// Puts one decoded entry back into the image as the module's entry map says; entries the
// map does not name (and lines without an entry number) change nothing.
void ApplyPhoneBookLine(Tag_GlobalBuffer& image, const PhoneBookLine& line, PhoneModule module);

// The record number n (1..17) when the entry is the pointer "PXn", else nullopt.
std::optional<int> PxPointerRecord(const PhoneBookLine& line);
