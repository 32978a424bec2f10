/*
 * Converts between the image and variant A's stored SMS records. BuildRecordsA writes records
 * 1..3, and for the V11 family also the input SMS, reserved output, command word and SMS text
 * records. ParseRecordA hands a record read back to the reader for its number, and each reader
 * changes only the fields whose keys and characters it finds. HasRecordFormA is the check to make
 * before parsing, since the readers themselves accept partial text. The ImageState overloads take
 * the family from the current customer's firmware and recount the assigned functions after each
 * parse.
 */
#include "config/records_a.h"

#include "common/text.h"
#include "config/field_checks.h"
#include "config/image.h"
#include "config/image_state.h"
#include "config/record_text.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDialerInputs = 4;
constexpr std::size_t kFirstSmsRecord = 7; // records 7..14 carry SmsS entries 1..8
constexpr auto npos = std::string_view::npos;

std::string Key(const char* name, int n) {
    // Key("AV", 3) gives "AV3"; with the "=" that follows, the value starts four characters after
    // the key.
    return name + std::to_string(n);
}

bool IsFamily11(FirmwareFamily family) {
    return family == FirmwareFamily::V11;
}

char PolarityLetter(std::uint8_t polarity) {
    return polarity ? 'H' : 'L';
}

// Record 1 "AV": voice message and numbers to call of inputs 1-4.
std::string BuildDialer(const Tag_GlobalBuffer& image, FirmwareFamily family) {
    std::string r;
    for (int n = 1; n <= kDialerInputs; ++n) {
        const auto& input = image.Ingressi[n - 1];
        r += Key("AV", n) + "=";
        if (IsFamily11(family) && n == 4 && image.Opzioni.CommutaChiama)
            r += std::to_string(input.Messaggio + 1) + "00000000;";
        else if (IsFamily11(family) && input.Serv)
            r += "SERV;";
        else
            r += std::to_string(input.Messaggio + 1) + MaskFlags(input.MaskTel) + ";";
    }
    return r;
}

void ParseDialer(Tag_GlobalBuffer& image, std::string_view text, FirmwareFamily family) {
    for (int n = 1; n <= kDialerInputs; ++n) {
        const auto p = FindNoCase(text, Key("AV", n));
        if (p == std::string_view::npos)
            continue;
        auto& input = image.Ingressi[n - 1];
        // SERV clears the mask and message as well, so no stale numbers remain behind it.
        if (IsFamily11(family) && EqualsNoCase(TrimSpaces(SubText(text, p + 4, 4)), "SERV")) {
            input.Serv = 1;
            input.MaskTel = 0;
            input.Messaggio = 0;
            continue;
        }
        if (IsFamily11(family))
            input.Serv = 0;
        if (CharAt(text, p + 4)) {
            // Messages are sent as 1..8; anything else would index past the message list.
            const int d = DigitAt(text, p + 4).value_or(0);
            input.Messaggio = std::uint8_t(d >= 1 && d <= int(kVoiceMessages) ? d - 1 : 0);
        }
        // Flag characters that are missing keep their old bits, and any character but "1" clears a
        // bit.
        input.MaskTel = ReadMask(text, p + 5, input.MaskTel, [](char c) { return c == '1'; });
    }
}

// Record 2 "OS": the functions of outputs 1-5.
std::string BuildFunctions(const Tag_GlobalBuffer& image) {
    std::string r;
    for (std::size_t n = 1; n <= kOutputs; ++n) {
        r += Key("OS", int(n)) + "=";
        std::string names;
        for (const auto& f : kOutputFunctions)
            if (image.Uscite[n - 1].*f.Flag)
                names += (names.empty() ? "" : ",") + std::string(f.Name);
        r += names + ";";
    }
    return r;
}

void ParseFunctions(Tag_GlobalBuffer& image, std::string_view text) {
    // Without its first key the text is a module reply, which must not wipe the functions.
    if (!ContainsNoCase(text, "OS1="))
        return;
    // All flags are cleared first, so a function missing from the text ends up unset.
    for (auto& output : image.Uscite)
        for (const auto& f : kOutputFunctions)
            output.*f.Flag = 0;
    std::size_t start = 0;
    for (auto& output : image.Uscite) {
        // Piece n of the ";"-split text belongs to output n; after the last piece, start passes
        // the end and the remaining outputs stay cleared.
        if (start > text.size())
            break;
        const auto end = text.find(';', start);
        const auto piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        for (const auto& f : kOutputFunctions)
            if (piece.find(f.Name) != std::string_view::npos)
                output.*f.Flag = 1;
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    }
}

// Record 3: polarities, answer mode, recall, prefix and (1.1x) digits to remove.
std::string BuildGeneral(const Tag_GlobalBuffer& image, FirmwareFamily family) {
    const auto& o = image.Opzioni;
    std::string r = "IP=";
    for (int n = 0; n < kDialerInputs; ++n)
        r += PolarityLetter(image.Ingressi[n].Polarita);
    r += ";OP=";
    for (const auto& output : image.Uscite)
        r += PolarityLetter(output.Polarita);
    r += ";";
    if (o.Squillo)
        r += "VS=0";
    if (o.Selezione)
        r += "VS=2";
    if (o.VoceInLinea)
        r += "VS=1";
    r += ";RC=";
    r += FlagChar(o.Richiama);
    r += ";";
    if (!o.Prefisso.empty())
        r += "PRE=" + o.Prefisso + ";";
    if (IsFamily11(family))
        r += "BD=" + std::to_string(OneDigit(o.CifreRim)) + ";";
    return r;
}

// Pointers let inputs and outputs share one reader; a missing character keeps its polarity, and
// any character but H or h gives L.
void ReadPolarities(std::string_view text, std::size_t at, std::uint8_t* const* polarities, int count) {
    for (int n = 0; n < count; ++n)
        if (const auto c = CharAt(text, at + n))
            *polarities[n] = *c == 'H' || *c == 'h';
}

void ParseGeneral(Tag_GlobalBuffer& image, std::string_view text, FirmwareFamily family) {
    auto& o = image.Opzioni;
    const auto ip = FindNoCase(text, "IP=");
    if (ip != npos) {
        std::uint8_t* inputs[kDialerInputs];
        for (int n = 0; n < kDialerInputs; ++n)
            inputs[n] = &image.Ingressi[n].Polarita;
        ReadPolarities(text, ip + 3, inputs, kDialerInputs);
    }
    if (const auto op = FindNoCase(text, "OP="); op != npos) {
        std::uint8_t* outputs[kOutputs];
        for (std::size_t n = 0; n < kOutputs; ++n)
            outputs[n] = &image.Uscite[n].Polarita;
        ReadPolarities(text, op + 3, outputs, int(kOutputs));
    }
    if (const auto vs = FindNoCase(text, "VS="); vs != npos) {
        const auto c = CharAt(text, vs + 3);
        // Only 0, 1 or 2 is taken, and it sets exactly one of the three answer flags.
        if (c == '0' || c == '1' || c == '2') {
            o.Squillo = c == '0';
            o.VoceInLinea = c == '1';
            o.Selezione = c == '2';
        }
    }
    if (const auto rc = FindNoCase(text, "RC="); rc != npos) {
        const auto c = CharAt(text, rc + 3);
        if (c == '0' || c == '1')
            o.Richiama = c == '1';
    }
    if (const auto pre = FindNoCase(text, "PRE="); pre != npos) {
        const auto end = text.find(';', pre + 4);
        // The prefix runs up to the next ";" or to the end of the text.
        o.Prefisso = std::string(text.substr(pre + 4, end == npos ? npos : end - pre - 4));
    } else if (ip != npos) {
        // The group is left out for an empty prefix, so its absence is the empty prefix.
        o.Prefisso.clear();
    }
    if (IsFamily11(family))
        if (const auto bd = FindNoCase(text, "BD="); bd != npos && CharAt(text, bd + 3))
            o.CifreRim = DigitAt(text, bd + 3).value_or(0);
}

// Record 4 "AS": SMS texts and SMS numbers of inputs 1-4.
std::string BuildInputSms(const Tag_GlobalBuffer& image) {
    std::string r;
    for (int n = 1; n <= kDialerInputs; ++n) {
        const auto& input = image.Ingressi[n - 1];
        r += Key("AS", n) + "=" + std::to_string(input.SmsA) + std::to_string(input.SmsR) +
             MaskFlags(input.MaskSms) + ";";
    }
    return r;
}

// An SMS text index from one digit; one past the list would select nothing that exists.
void ReadSmsIndex(std::string_view text, std::size_t at, std::uint8_t& index) {
    if (!CharAt(text, at))
        return;
    const int d = DigitAt(text, at).value_or(0);
    // A non-digit, or a digit at or beyond kSmsTexts, gives index 0.
    index = std::uint8_t(d < int(kSmsTexts) ? d : 0);
}

void ParseInputSms(Tag_GlobalBuffer& image, std::string_view text) {
    for (int n = 1; n <= kDialerInputs; ++n) {
        const auto p = FindNoCase(text, Key("AS", n));
        if (p == std::string_view::npos)
            continue;
        auto& input = image.Ingressi[n - 1];
        ReadSmsIndex(text, p + 4, input.SmsA);
        ReadSmsIndex(text, p + 5, input.SmsR);
        input.MaskSms = ReadMask(text, p + 6, input.MaskSms, [](char c) { return c == '1'; });
    }
}

// Record 5 "OR": reserved outputs, SMS command code and (1.10 on) GSM line use.
std::string BuildReserved(const Tag_GlobalBuffer& image, FirmwareFamily family) {
    const auto& o = image.Opzioni;
    std::string r = "OR=";
    for (const auto& output : image.Uscite)
        r += FlagChar(output.OUTRESERV);
    r += ";SC=#" + TrimSpaces(o.CodUscSms) + "#;";
    if (IsFamily11(family)) {
        // "CG=1" is the GSM line, "CG=2" call switching: the mode is a choice, not a count.
        r += "CG=";
        if (o.UsaGsm)
            r += "1";
        else if (o.CommutaChiama)
            r += "2";
        r += ";";
    }
    return r;
}

void ParseReserved(Tag_GlobalBuffer& image, std::string_view text) {
    // Reserving an output clears every function flag it had, so a reserved output carries no
    // function.
    if (text.size() >= 5 && StartsWithNoCase(text, "OR=")) {
        for (std::size_t n = 0; n < kOutputs; ++n) {
            const auto c = CharAt(text, 3 + n);
            if (!c || *c == ';')
                break;
            auto& output = image.Uscite[n];
            if (*c == '0') {
                output.OUTRESERV = 0;
            } else {
                output.OUTRESERV = 1;
                for (const auto& f : kOutputFunctions)
                    output.*f.Flag = 0;
            }
        }
    }
    // The code lies between the first two "#" anywhere in the text.
    if (const auto first = text.find('#'); first != std::string_view::npos) {
        const auto second = text.find('#', first + 1);
        if (second != std::string_view::npos)
            image.Opzioni.CodUscSms = std::string(text.substr(first + 1, second - first - 1));
    }
    const auto cg = text.find("CG=");
    if (cg == std::string_view::npos || !CharAt(text, cg + 3))
        return;
    auto& o = image.Opzioni;
    auto& input4 = image.Ingressi[3];
    // A non-digit counts as mode 0 and clears both flags; modes 1 and 2 also clear input 4's Serv.
    switch (DigitAt(text, cg + 3).value_or(0)) {
    case 0:
        o.UsaGsm = 0;
        o.CommutaChiama = 0;
        break;
    case 1:
        o.UsaGsm = 1;
        o.CommutaChiama = 0;
        input4.Serv = 0;
        break;
    case 2:
        o.UsaGsm = 0;
        o.CommutaChiama = 1;
        input4.Serv = 0;
        // Call switching sets input 4's mask to bit 0 alone.
        input4.MaskTel = 1;
        break;
    default:
        break; // other modes are not ours
    }
}

// Record 6: the command words of outputs 1-5, each ended by ";".
std::string BuildWords(const Tag_GlobalBuffer& image) {
    std::string r;
    for (const auto& output : image.Uscite)
        r += output.Messaggio + ";";
    return r;
}

// "ON;OFF;" sets the words of outputs 1 and 2 and leaves the rest as they were.
void ParseWords(Tag_GlobalBuffer& image, std::string_view text) {
    std::size_t start = 0;
    for (auto& output : image.Uscite) {
        const auto end = text.find(';', start);
        if (end == std::string_view::npos)
            break; // only words that are ended by ";" are words
        output.Messaggio = std::string(text.substr(start, end - start));
        start = end + 1;
    }
}

// Records 7-14: SMS texts 1-8, each the whole message.
void ParseSmsText(Tag_GlobalBuffer& image, std::size_t entry, std::string_view text) {
    // An empty slot keeps the current text.
    if (text.empty())
        return;
    std::string stripped = TrimSpaces(text);
    // A module reply (the read command's echo or header) instead of a message body.
    if (ContainsNoCase(stripped, "+CMGR"))
        stripped.clear();
    image.SmsS[entry].Descrizione = stripped;
}

} // namespace

int RecordCountA(FirmwareFamily family) {
    // The V11 family gets all kRecordsA records; every other family gets 3.
    return IsFamily11(family) ? kRecordsA : 3;
}

std::vector<std::string> BuildRecordsA(const Tag_GlobalBuffer& image, FirmwareFamily family) {
    std::vector<std::string> records = {BuildDialer(image, family), BuildFunctions(image),
                                        BuildGeneral(image, family)};
    if (!IsFamily11(family))
        return records;
    records.push_back(BuildInputSms(image));
    records.push_back(BuildReserved(image, family));
    records.push_back(BuildWords(image));
    // The loop starts at 1, so record 7 holds SmsS[1], matching the k - 7 + 1 that ParseRecordA
    // uses.
    for (std::size_t j = 1; j < kSmsTexts; ++j)
        records.push_back(TrimSpaces(image.SmsS[j].Descrizione));
    return records;
}

void ParseRecordA(Tag_GlobalBuffer& image, int k, std::string_view text, FirmwareFamily family) {
    // The records with keys ignore anything shorter than their first group could be.
    const bool keyed = text.size() >= 5;
    switch (k) {
    case 1:
        if (keyed)
            ParseDialer(image, text, family);
        break;
    case 2:
        if (keyed)
            ParseFunctions(image, text);
        break;
    case 3:
        if (keyed)
            ParseGeneral(image, text, family);
        break;
    case 4:
        if (keyed)
            ParseInputSms(image, text);
        break;
    case 5:
        ParseReserved(image, text);
        break;
    case 6:
        if (keyed)
            ParseWords(image, text);
        break;
    default:
        // Record 7 goes to SmsS[1] and record 14 to SmsS[8].
        if (k >= int(kFirstSmsRecord) && k <= kRecordsA)
            ParseSmsText(image, std::size_t(k) - kFirstSmsRecord + 1, text);
        break;
    }
}

bool HasRecordFormA(int k, std::string_view text, FirmwareFamily family) {
    // The keyed records end with the ";" of their last group: one cut short has not.
    if (!IsStoredText(text) || (k <= 6 && !text.ends_with(';')))
        return false;
    const auto has = [text](std::string_view key) { return FindNoCase(text, key) != npos; };
    const auto numbered = [&](const char* key, int count) {
        for (int n = 1; n <= count; ++n)
            if (!has(Key(key, n)))
                return false;
        return true;
    };
    switch (k) {
    case 1:
        return numbered("AV", kDialerInputs);
    case 2:
        return numbered("OS", int(kOutputs));
    case 3:
        return has("IP=") && has("OP=") && has("VS=") && has("RC=") && (!IsFamily11(family) || has("BD="));
    case 4:
        return numbered("AS", kDialerInputs);
    case 5:
        // Record 5 needs a leading "OR=", two "#" around the code and, for V11, a CG group.
        return StartsWithNoCase(text, "OR=") && std::count(text.begin(), text.end(), '#') >= 2 &&
               (!IsFamily11(family) || text.find("CG=") != npos);
    case 6:
        // Record 6 needs at least one ";" per output, the count ParseWords needs to fill them all.
        return std::count(text.begin(), text.end(), ';') >= std::ptrdiff_t(kOutputs);
    default:
        return k >= int(kFirstSmsRecord) && k <= kRecordsA;
    }
}

std::vector<std::string> BuildRecordsA(const ImageState& ws) {
    return BuildRecordsA(ws.Image, RecordFamily(ws.CurrentCustomer.Rel_firmware.str()));
}

void ParseRecordA(ImageState& ws, int k, std::string_view text) {
    // This is recounted after every record, so the count stays right after the functions and
    // reserved output records.
    ParseRecordA(ws.Image, k, text, RecordFamily(ws.CurrentCustomer.Rel_firmware.str()));
    ws.AssignedFunctionCount = CountAssignedFunctions(ws.Image);
}

std::string PhoneEntryTextA(int n, std::string_view number) {
    // n = 3 with number 0123 gives 3,0123,,TELNUM3.
    return std::to_string(n) + "," + CommandFieldText(number) + ",,TELNUM" + std::to_string(n);
}

std::vector<PhoneEntryText> BuildPhoneEntriesA(const Tag_GlobalBuffer& image) {
    std::vector<PhoneEntryText> entries;
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        if (!image.NumeriTelefonici[i].Numero.empty())
            entries.push_back({int(i) + 1, PhoneEntryTextA(int(i) + 1, image.NumeriTelefonici[i].Numero)});
    return entries;
}

// For the reply +CPBR: 1,"0123",129,"TELNUM1" the result is 0123.
std::string ParsePhoneNumberA(std::string_view line) {
    const auto first = line.find('"');
    if (first == std::string_view::npos)
        return {};
    const auto second = line.find('"', first + 1);
    if (second == std::string_view::npos)
        return {};
    return std::string(line.substr(first + 1, second - first - 1));
}
