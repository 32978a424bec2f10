#pragma once
#include "common/firmware.h"
#include "config/image_types.h"

#include <string>
#include <string_view>
#include <vector>

struct ImageState;

// Variant A keeps its configuration as up to fourteen stored SMS records (record k in
// SMS slot k+1) and a SIM phone book of eight numbers.
inline constexpr int kRecordsA = 14;
// 1.0x communicators know records 1 to 3 only.
int RecordCountA(FirmwareFamily family);

// Records 1 to RecordCountA(family), in storage order.
std::vector<std::string> BuildRecordsA(const Tag_GlobalBuffer& image, FirmwareFamily family);
// Applies record k (1..14) as read from the communicator. A text that is not such a record
// (a module reply, a short or empty slot) changes nothing.
void ParseRecordA(Tag_GlobalBuffer& image, int k, std::string_view text, FirmwareFamily family);

// Whether a text read from slot k+1 has the form of record k: every key its reader looks
// for (the records of texts 7 to 14 take any text). A module's reply, line noise or a
// record cut short has not, and must not be applied as if it were the record.
bool HasRecordFormA(int k, std::string_view text, FirmwareFamily family);

// The same on the working image with the current customer's firmware; the record of output
// functions and the record of reserved outputs leave AssignedFunctionCount equal to the
// number of function flags set.
std::vector<std::string> BuildRecordsA(const ImageState& ws);
void ParseRecordA(ImageState& ws, int k, std::string_view text);

// One phone-book write: the entry number and the argument of the write command.
struct PhoneEntryText {
    int Entry = 0;
    std::string Text;
    friend bool operator==(const PhoneEntryText&, const PhoneEntryText&) = default;
};

// The argument of the write command for entry n: n,number,,TELNUMn (no quotes).
std::string PhoneEntryTextA(int n, std::string_view number);
// Every image entry 1..100 that has a number.
std::vector<PhoneEntryText> BuildPhoneEntriesA(const Tag_GlobalBuffer& image);
// The number of a phone-book reply line: the text between its first two double quotes,
// empty when it holds no quoted text.
std::string ParsePhoneNumberA(std::string_view line);
