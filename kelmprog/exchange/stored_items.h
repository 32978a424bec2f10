#pragma once
#include "link/at_answer.h"
#include "link/at_link.h"
#include "link/read_tries.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What a communicator stores, read one item or one listing at a time: its stored messages
// (by index) and its phone-book entries (by entry number). Every answer is read whole and
// taken apart by its form; a value is handed on only when its answer was complete and the
// value passed its checks.

struct ItemValue {
    bool stored = false;
    std::string text;  // the message's text, or the entry's number
    std::string label; // the entry's label (phone-book entries only)
    friend bool operator==(const ItemValue&, const ItemValue&) = default;
};
inline const ItemValue kNothingStored{};

struct ItemRead {
    ReadOutcome outcome = ReadOutcome::Silent;
    ItemValue value;
    // A line of noise was cut out of the answer: the value may lack a line that got garbled,
    // so it is believed only when another read agrees.
    bool suspect = false;
    std::string answer; // the refusal's final result
};

// The pacing of one read in the original sequences (Standard timing only).
struct ReadPacing {
    int pauseBeforeMs = 0; // before the command is sent
    int pauseAfterSendMs = 0;
    int pauseAfterLineMs = 0;
    int limitSeconds = 10;
    bool untilSilence = false; // the listing is read until the line falls silent
};

// A value check: false when the value cannot be what the communicator stores.
using ValueCheck = std::function<bool(const ItemValue&)>;

// Message `index` ("at+cmgr=" / "AT+CMGR=" with the line end the variant wants).
ItemRead ReadMessage(AtLink& link, const std::string& command, const ReadPacing& pacing,
                     const ValueCheck& check);
// Phone-book entry `entry` ("at+cpbr=n").
ItemRead ReadPhoneEntry(AtLink& link, const std::string& command, int entry, const ReadPacing& pacing,
                        const ValueCheck& check);

// A whole listing: the items it names, by index; an item it does not name holds nothing.
struct Listing {
    ReadOutcome outcome = ReadOutcome::Silent;
    std::map<int, ItemValue> items;
    bool suspect = false;
    std::string answer;
};
// Whether a listing's values are checked too, or only its form: what an upload reads back
// is compared with what it wrote, and a value no writer makes is a difference to mend.
enum class ListingChecks { Values, FormOnly };
// "+CPBR: <n>,..." lines of entries first..last, in rising order.
Listing ReadPhoneListing(AtLink& link, const std::string& command, int first, int last,
                         const ReadPacing& pacing, const ValueCheck& check,
                         ListingChecks checks = ListingChecks::Values);
// "+CMGL: <index>,..." headers, each with its text on the next line, in rising order.
Listing ReadMessageListing(AtLink& link, const std::string& command, const ReadPacing& pacing,
                           const ValueCheck& check, ListingChecks checks = ListingChecks::Values);

// One "+CPBR:" line taken apart: entry, number between the first two quotes, type, and the
// label between the next quote and the last one. nullopt when the line is not of that form.
struct PhoneBookEntry {
    int entry = 0;
    std::string number;
    int type = 0;
    std::string label;
};
std::optional<PhoneBookEntry> ParseCpbrLine(std::string_view line);

// The refusal that means "nothing stored there": an empty message slot ("+CMS ERROR: 321",
// in words with +CMEE=2) or phone-book entry ("+CME ERROR: 22", "not found").
bool IsNothingStoredResult(const std::string& line);
