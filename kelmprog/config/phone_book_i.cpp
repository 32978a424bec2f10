#include "config/phone_book_i.h"

#include "common/text.h"
#include "config/date_time.h"
#include "config/record_text.h"
#include "config/records_i.h"

#include <algorithm>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr int kCentres = 4;
constexpr std::size_t kScheduleDigits = 6;

// Image number j lands on FirstNumber + j - 1 and centre k on FirstCentre + k - 1: for a Motorola
// module, number 95 goes to 195 and centre 4 to 199.
struct EntryMap {
    int FirstNumber;  // entry of image entry 1
    int FirstCentre;  // entry of receiving centre 1
    int LastReadBack; // last image entry read back from the numbers
};
constexpr EntryMap MapOf(PhoneModule module) {
    switch (module) {
    case PhoneModule::Motorola:
        // 196..199 come back into image entries 96..99 as well as into the centres.
        return {101, 196, 99};
    case PhoneModule::Ericsson:
        return {1, 96, kPhoneEntriesI};
    }
    // Reached only for a value outside the two enumerators, which then gets the Ericsson layout.
    return {1, 96, kPhoneEntriesI};
}

// The text is cleaned before quoting, so a number or label can neither close its own field nor end
// the command.
std::string Quoted(std::string_view text) {
    return "\"" + CommandFieldText(text) + "\"";
}

std::string CentreLabel(int k) {
    return "CONTACT ID " + std::to_string(k);
}

// Date of the first, hour and minute of the second, seconds 0.
TDateTime FirstMoment(TDateTime date, TDateTime time) {
    auto moment = DecodeDateTime(date);
    const auto clock = DecodeDateTime(time);
    moment.Hour = clock.Hour;
    moment.Minute = clock.Minute;
    // Seconds and milliseconds are zeroed so that MinutesBetween counts whole minutes from the set
    // hour and minute.
    moment.Second = 0;
    moment.Millisecond = 0;
    return EncodeDateTime(moment);
}

std::string MinutesUntil(TDateTime now, TDateTime date, TDateTime time) {
    // A negative span gives 0, and a span above 999999 is capped so that each half of the schedule
    // number stays six digits: 90 minutes gives "000090".
    const auto minutes = std::max<std::int64_t>(0, MinutesBetween(now, FirstMoment(date, time)));
    return Digits(CapToDigits(std::uint64_t(minutes), kScheduleDigits), kScheduleDigits);
}

std::string RemoteEntry(int n, std::string_view number, std::string_view label) {
    const std::string entry = Digits(std::uint64_t(n), 2);
    // An empty number gives the bare entry, "07"; otherwise "07,"number",,"label".
    return number.empty() ? entry : entry + "," + Quoted(number) + ",," + Quoted(label);
}

} // namespace

// Entry 5 with number 0123 and label Home gives 5,"0123",,"Home".
std::string PhoneBookEntryTextI(int entry, std::string_view number, std::string_view label) {
    return std::to_string(entry) + "," + Quoted(number) + ",," + Quoted(label);
}

std::string PxPointerEntryText(int n, int messageIndex) {
    // n = 3 with message index 12 gives 3,"12",,"PX3"; PxPointerRecord reads the 3 back from that
    // label.
    return PhoneBookEntryTextI(n, std::to_string(messageIndex), "PX" + std::to_string(n));
}

PhoneBookWrite ScheduleWrite(const Tag_GlobalBuffer& image, TDateTime now) {
    const auto& o = image.Opzioni;
    const auto& c = image.ComDig;
    const std::string number =
        MinutesUntil(now, o.SMSDataPrimo, o.SMSOraPrimo) + MinutesUntil(now, c.SegDataPrimo, c.SegOraPrimo);
    // The number is twelve digits, the SMS span then the test report span; ApplyPhoneBookLine
    // drops the label's first character to recover the code.
    return {kScheduleEntry, number, "#" + TrimSpaces(o.CodUscSms)};
}

PhoneEntryText ScheduleEntry(const Tag_GlobalBuffer& image, TDateTime now) {
    const PhoneBookWrite w = ScheduleWrite(image, now);
    return {w.Entry, PhoneBookEntryTextI(w.Entry, w.Number, w.Label)};
}

std::vector<PhoneBookWrite> PhoneBookWritesI(const Tag_GlobalBuffer& image, PhoneModule module,
                                             TDateTime now) {
    const EntryMap map = MapOf(module);
    std::vector<PhoneBookWrite> writes;
    for (int j = 1; j <= kPhoneEntriesI; ++j) {
        const auto& e = image.NumeriTelefonici[j - 1];
        // A number of spaces only is skipped, but later numbers keep their own entries because the
        // target comes from j, not from the count written.
        if (!TrimSpaces(e.Numero).empty())
            writes.push_back({map.FirstNumber + j - 1, e.Numero, e.Descrizione});
    }
    for (int k = 1; k <= kCentres; ++k) {
        const auto& number = CentreNumber(image.ComDig, k - 1);
        if (!TrimSpaces(number.str()).empty())
            writes.push_back({map.FirstCentre + k - 1, number.str(), CentreLabel(k)});
    }
    // The schedule entry is written every time and last, even when the code is empty.
    writes.push_back(ScheduleWrite(image, now));
    return writes;
}

std::vector<PhoneEntryText> BuildPhoneBookEntriesI(const Tag_GlobalBuffer& image, PhoneModule module,
                                                   TDateTime now) {
    std::vector<PhoneEntryText> entries;
    // Each write keeps its place, so the order matches PhoneBookWritesI.
    for (const auto& w : PhoneBookWritesI(image, module, now))
        entries.push_back({w.Entry, PhoneBookEntryTextI(w.Entry, w.Number, w.Label)});
    return entries;
}

std::array<std::string, kRemoteEntries> BuildRemotePhoneEntries(const Tag_GlobalBuffer& image) {
    std::array<std::string, kRemoteEntries> entries;
    for (int n = 1; n <= kPhoneEntriesI; ++n) {
        const auto& e = image.NumeriTelefonici[n - 1];
        entries[n - 1] = RemoteEntry(n, e.Numero, e.Descrizione);
    }
    // The communicator takes its ADT number from entry 95.
    entries[kAdtEntry - 1] = RemoteEntry(kAdtEntry, image.Opzioni.NtelChiamataADT.str(), kAdtLabel);
    for (int k = 1; k <= kCentres; ++k)
        entries[kPhoneEntriesI + k - 1] =
            RemoteEntry(kPhoneEntriesI + k, CentreNumber(image.ComDig, k - 1).str(), CentreLabel(k));
    return entries;
}

// For the reply +CPBR: 12,"0123",129,"Home", rest starts " 12,", the entry is 12, the number 0123
// and the label Home.
PhoneBookLine ParsePhoneBookLine(std::string_view line) {
    PhoneBookLine result;
    const auto key = line.find("+CPBR:");
    if (key == npos)
        return result;
    const auto rest = line.substr(key + 6);
    const auto firstQuote = rest.find('"');
    if (firstQuote == npos)
        return result;
    // The comma before the number's opening quote ends the entry number.
    const auto comma = rest.rfind(',', firstQuote);
    if (comma == npos)
        return result;
    // Numbers are quoted and may hold "," (a dialling pause): they end at their closing quote.
    const auto closing = rest.find('"', firstQuote + 1);
    // A number without a closing quote runs to the end of the line.
    result.Number =
        std::string(SubText(rest, firstQuote + 1, closing == npos ? npos : closing - firstQuote - 1));
    if (closing != npos) {
        // The label is the next quoted text after the number, so a type field between them is
        // skipped.
        const auto labelStart = rest.find('"', closing + 1);
        if (labelStart != npos) {
            const auto labelEnd = rest.find('"', labelStart + 1);
            result.Label =
                std::string(rest.substr(labelStart + 1, labelEnd == npos ? npos : labelEnd - labelStart - 1));
        }
    }
    const auto entry = ParseDigits(TrimSpaces(rest.substr(0, comma)));
    // Non-digits or a value above 100000 give -1, the same as a line with no entry, and keep the
    // cast to int in range.
    result.Entry = entry && *entry <= 100'000 ? int(*entry) : -1;
    return result;
}

void ApplyPhoneBookLine(Tag_GlobalBuffer& image, const PhoneBookLine& line, PhoneModule module) {
    if (line.Entry < 0)
        return;
    if (line.Entry == kScheduleEntry) {
        // An empty label clears the code; otherwise the first character, the "#" written by
        // ScheduleWrite, is dropped.
        image.Opzioni.CodUscSms = line.Label.empty() ? std::string() : line.Label.substr(1);
        return;
    }
    // A unit programmed by SMS holds its ADT number in entry 95, where an uploaded one holds
    // phone number 95: the label tells them apart.
    if (module == PhoneModule::Ericsson && line.Entry == kAdtEntry && line.Label == kAdtLabel) {
        image.Opzioni.NtelChiamataADT = line.Number;
        return;
    }
    const EntryMap map = MapOf(module);
    // Motorola entry 150 gives j = 50; its PX pointer entries 1..17 give j below 1 and change no
    // number.
    const int j = line.Entry - map.FirstNumber + 1;
    if (j >= 1 && j <= map.LastReadBack) {
        auto& e = image.NumeriTelefonici[j - 1];
        e.Descrizione = line.Label;
        e.Numero = line.Number;
    }
    // Not an else: one entry can set both an image number and a centre, as with Motorola 196..199.
    const int k = line.Entry - map.FirstCentre + 1;
    if (k >= 1 && k <= kCentres)
        CentreNumber(image.ComDig, k - 1) = line.Number;
}

std::optional<int> PxPointerRecord(const PhoneBookLine& line) {
    // The label needs "PX" and at least one more character; ParseDigits then rejects "PX3a", and
    // the range check rejects "PX0".
    if (line.Label.size() < 3 || !line.Label.starts_with("PX"))
        return std::nullopt;
    const auto n = ParseDigits(std::string_view(line.Label).substr(2));
    if (!n || *n < 1 || *n > std::uint64_t(kPxRecords))
        return std::nullopt;
    return int(*n);
}
