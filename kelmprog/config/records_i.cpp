/*
 * Turns the working image into variant I's seventeen PX record texts and reads them back. Each
 * builder writes its fields at fixed offsets behind a key, and the matching parser reads the same
 * offsets, so a builder and its parser must change together. Segment cuts one keyed part out of a
 * record, from its key to the next key, before the parser indexes into it. PX1 is the only record
 * saying which phone-book entries may switch an output, so parsing it can rewrite the output bits
 * of all 95 entries. PX5..PX17 map onto the inputs' activation and restore texts through
 * TextOfRecord.
 */
#include "config/records_i.h"

#include "common/text.h"
#include "config/record_text.h"

namespace {

constexpr auto npos = std::string_view::npos;
constexpr int kOutputsI = 4;
constexpr int kServiceInputs = 3; // inputs with the service uses "A" and "B"
constexpr std::size_t kIntervalDigits = 6;
constexpr std::size_t kCreditDigits = 2;
constexpr int kFirstTextRecord = 5;
// An on-time of 255 means none: BuildOutputs writes it when Tipo is not 1, and ParseCommandMode
// turns it, or anything out of range, into Tipo 0.
constexpr int kOnTimeNone = 255;

// Written at a width of two, because ParseCommandMode reads each entry number of a run as two
// characters at fixed offsets.
std::string Two(int n) {
    return Digits(std::uint64_t(n), 2);
}

// A record segment from its key to the next key (to the end when there is none).
std::string_view Segment(std::string_view text, std::string_view key, std::string_view nextKey) {
    // The next key is searched for only after this key, so a key that also appears earlier in the
    // text cannot cut the segment short. An empty nextKey, or one never found, runs the segment to
    // the end.
    const auto start = text.find(key);
    if (start == npos)
        return {};
    const auto end = nextKey.empty() ? npos : text.find(nextKey, start + key.size());
    // The length is counted from the key's start, so the key stays inside the segment and parsers
    // index from it: in "O1=H;" the polarity sits at offset 3.
    return text.substr(start, end == npos ? npos : end - start);
}

// ---- PX1: outputs 1-4 ----

std::string OutputKey(int n) {
    // Keys run from "O1=" to "O4=". Parsing output 4 looks for "O5=", which no builder writes, so
    // output 4's segment runs to the end of the record.
    return "O" + std::to_string(n) + "=";
}

// Each output is written as "On=", its polarity at offset 3 and its mode at 5. Event mode is "E:"
// plus the event mask. Command mode is "M:" plus word, confirmation digit, entry run and on-time.
// For example, word "OPEN", confirmation 1, entries 3..5 and on-time 10 give
// "O1=H;M:OPEN,1;03-05,010;".
std::string BuildOutputs(const Tag_GlobalBuffer& image) {
    std::string r;
    for (int n = 1; n <= kOutputsI; ++n) {
        const auto& out = image.Uscite[n - 1];
        r += OutputKey(n) + (out.Polarita ? "H;" : "L;");
        // An output not reserved for commands is written in event mode, and no entry run is
        // written for it.
        if (!out.OUTRESERV) {
            r += "E:" + MaskFlags(out.MaskEventiKELM_I) + ";";
            continue;
        }
        // Only the first unbroken run of allowed entries fits the record. Entries allowed beyond
        // it lose their right at the upload; the checker's OutputRuns warns about them.
        const EntryRun run = FirstEntryRun(image, n - 1);
        // The word is cut to the 8 characters the record carries. The on-time is written only when
        // Tipo is 1; otherwise "255" stands for none.
        r += "M:" + out.Messaggio.substr(0, 8) + "," + std::to_string(out.Conferma) + ";" + Two(run.First) +
             "-" + Two(run.Last) + "," + (out.Tipo == 1 ? Digits(out.TempoOn, 3) : std::string("255")) + ";";
    }
    return r;
}

// The output's right to be switched by phone-book entries first..last; PX1 is the only record
// that carries it, so the entries outside the range lose it.
void SetEntryRun(Tag_GlobalBuffer& image, int output, int first, int last) {
    // Every entry is visited, so first 0 and last -1 match none and clear this output's bit in all
    // 95 entries. Event mode and an unusable run are stored that way.
    for (int e = 1; e <= kPhoneEntriesI; ++e) {
        auto& mask = image.NumeriTelefonici[e - 1].Uscite;
        mask = e >= first && e <= last ? BitSet(mask, output) : BitClear(mask, output);
    }
}

// Reads at offsets from the segment start: the word from 7 up to the first comma, then a
// confirmation digit, then the run "ff-ll" after the semicolon, then the on-time after the next
// comma. Each step returns early when its separator is missing and leaves the later fields as they
// were. OUTRESERV is set before any of this.
void ParseCommandMode(Tag_GlobalBuffer& image, int output, std::string_view seg) {
    auto& out = image.Uscite[output];
    out.OUTRESERV = 1;
    const auto comma = seg.find(',', 7);
    out.Messaggio = std::string(SubText(seg, 7, comma == npos ? npos : comma - 7));
    if (comma == npos)
        return;
    // A confirmation that is present but not a digit becomes 0. A missing one keeps the old value.
    if (CharAt(seg, comma + 1))
        out.Conferma = std::uint8_t(DigitAt(seg, comma + 1).value_or(0));
    const auto semi = seg.find(';', comma + 1);
    if (semi == npos)
        return;
    // first sits at semi+1 and last at semi+4, past the '-' at semi+3, so "03-05" gives 3 and 5.
    // Unreadable digits count as 0, which the test below treats as no run.
    const auto first = ParseDigits(SubText(seg, semi + 1, 2)).value_or(0);
    const auto last = ParseDigits(SubText(seg, semi + 4, 2)).value_or(0);
    // A run of entry 1 alone is a run like any other; "00-00" and nonsense mean no entry.
    if (first >= 1 && first <= last && last <= std::uint64_t(kPhoneEntriesI))
        SetEntryRun(image, output, int(first), int(last));
    else
        SetEntryRun(image, output, 0, -1);
    const auto comma2 = seg.find(',', semi + 1);
    if (comma2 == npos)
        return;
    const auto on = ParseDigits(SubText(seg, comma2 + 1, 3));
    // An on-time is 0..254; whatever else arrives stands for none.
    out.TempoOn = std::uint8_t(on && *on < std::uint64_t(kOnTimeNone) ? *on : kOnTimeNone);
    // Tipo follows the on-time. "010" gives TempoOn 10 and Tipo 1. "255", or an unreadable value,
    // gives 255 and Tipo 0, so BuildOutputs writes "255" back.
    out.Tipo = out.TempoOn != kOnTimeNone;
}

// An output whose key is missing keeps all its values. Polarity is high for any character but 'L'.
// A mode other than 'E' or 'M' changes nothing beyond the polarity.
void ParseOutputs(Tag_GlobalBuffer& image, std::string_view text) {
    for (int n = 1; n <= kOutputsI; ++n) {
        const auto seg = Segment(text, OutputKey(n), OutputKey(n + 1));
        if (seg.empty())
            continue;
        auto& out = image.Uscite[n - 1];
        if (const auto c = CharAt(seg, 3))
            out.Polarita = *c != 'L';
        const auto mode = CharAt(seg, 5);
        if (mode == 'E') {
            out.OUTRESERV = 0;
            // The mask starts at offset 7, after "E:", and any character but '0' sets a flag.
            // ReadMask is handed the current mask as its starting value.
            out.MaskEventiKELM_I = ReadMask(seg, 7, out.MaskEventiKELM_I, [](char c) { return c != '0'; });
            // Event mode takes away every entry's right to switch this output.
            SetEntryRun(image, n - 1, 0, -1);
        } else if (mode == 'M') {
            ParseCommandMode(image, n - 1, seg);
        }
    }
}

// ---- PX2: SMS numbers of inputs 1-7 ----

std::string InputKey(int n) {
    // Input keys are letters: input 1 is "A=", input 3 is "C=".
    return std::string(1, char('A' + n - 1)) + "=";
}

// For each input: two flag characters for whether its activation and restore texts are set, a
// comma, then its SMS mask. Only the mask is read back; the texts themselves travel in PX5..PX17.
std::string BuildInputNumbers(const Tag_GlobalBuffer& image) {
    std::string r;
    for (int n = 1; n <= int(kInputs); ++n) {
        const auto& input = image.Ingressi[n - 1];
        r += InputKey(n);
        r += FlagChar(!input.SMSAttiv.empty());
        r += FlagChar(!input.SMSRipr.empty());
        r += "," + MaskFlags(input.MaskSms) + ";";
    }
    return r;
}

void ParseInputNumbers(Tag_GlobalBuffer& image, std::string_view text) {
    for (int n = 1; n <= int(kInputs); ++n) {
        // The last input has no next key, so its segment runs to the end of the record.
        const auto seg = Segment(text, InputKey(n), n < int(kInputs) ? InputKey(n + 1) : std::string());
        if (seg.empty())
            continue;
        auto& input = image.Ingressi[n - 1];
        // The mask starts at offset 5, after the key, the two text flags and the comma. Here only
        // '1' sets a flag, unlike PX1's event masks.
        input.MaskSms = ReadMask(seg, 5, input.MaskSms, [](char c) { return c == '1'; });
    }
}

// ---- PX3: options ----

std::string UserCode(const FixedText<4>& code) {
    // Codes are padded to four characters with leading '0's, so an empty code goes out as zeros
    // and ReadUserCode turns it back into an empty one.
    return PadLeft(TrimSpaces(code.str()), 4, '0');
}

// A code of zeros is no code, as the digital communicator page stores it.
std::string ReadUserCode(std::string_view field) {
    return field == "0000" ? std::string() : std::string(field);
}

// The fields follow in a fixed order: "IP:", "IS:", "MP:", "DP:", "C2:", "T:", then priority,
// digits to remove and the "P:" prefix. ParseOptions finds the first six by their keys but reads
// priority, digits and prefix at fixed offsets from "T:", so nothing may be inserted among them.
std::string BuildOptions(const Tag_GlobalBuffer& image) {
    const auto& o = image.Opzioni;
    std::string r = "IP:";
    // Polarities of inputs 1 to 4, as 'H' or 'L'.
    for (int n = 0; n < 4; ++n)
        r += image.Ingressi[n].Polarita ? 'H' : 'L';
    r += ";IS:";
    // Service flags of the first three inputs, two characters each. The fixed "00" written next is
    // the fourth pair that ParseOptions reads.
    for (int n = 0; n < kServiceInputs; ++n) {
        r += FlagChar(image.Ingressi[n].ServKELM_I_1);
        r += FlagChar(image.Ingressi[n].ServKELM_I_2);
    }
    // The fields are read back by position: every value has to fit its width.
    const int credit = o.ControlloCreditoAttivo ? int(CapToDigits(o.ControlloCredito, kCreditDigits)) : 0;
    // Event 8's user code travels here as "C2:" because its PX4 group E is in code form and
    // carries no user code.
    r += "00;MP:" + Digits(CapToDigits(o.SMSIntervallo, kIntervalDigits), kIntervalDigits) +
         ",DP:" + Digits(CapToDigits(image.ComDig.SegIntervallo, kIntervalDigits), kIntervalDigits) +
         ";C2:" + UserCode(image.ComDig.Eventi[8].CodiceUtente) +
         ";T:" + Digits(std::uint64_t(credit), kCreditDigits) + ";P" + (o.Priorita ? "A" : "I") +
         ";R:" + std::to_string(OneDigit(o.CifreRim)) + ";P:" + TrimSpaces(o.Prefisso) + ";";
    return r;
}

// "IP:" is read only when it opens the record, while the other keys are searched for anywhere. A
// missing key leaves the values it would set as they were.
void ParseOptions(Tag_GlobalBuffer& image, std::string_view text) {
    auto& o = image.Opzioni;
    if (text.starts_with("IP:"))
        for (int n = 0; n < 4; ++n)
            if (const auto c = CharAt(text, 3 + n))
                image.Ingressi[n].Polarita = *c == 'H';
    // Four pairs are read. For a record built by BuildOptions, the fourth is its fixed "00".
    if (const auto is = text.find("IS:"); is != npos)
        for (int n = 0; n < 4; ++n) {
            auto& input = image.Ingressi[n];
            if (const auto c = CharAt(text, is + 3 + 2 * n))
                input.ServKELM_I_1 = *c != '0';
            if (const auto c = CharAt(text, is + 4 + 2 * n))
                input.ServKELM_I_2 = *c != '0';
        }
    // Unreadable digits give an interval of 0; the same holds for "DP:".
    if (const auto mp = text.find("MP:"); mp != npos)
        o.SMSIntervallo = std::uint32_t(ParseDigits(SubText(text, mp + 3, kIntervalDigits)).value_or(0));
    if (const auto dp = text.find("DP:"); dp != npos)
        image.ComDig.SegIntervallo =
            std::uint32_t(ParseDigits(SubText(text, dp + 3, kIntervalDigits)).value_or(0));
    if (const auto c2 = text.find("C2:"); c2 != npos)
        if (const auto code = FieldAt(text, c2 + 3, 4))
            image.ComDig.Eventi[8].CodiceUtente = ReadUserCode(*code);
    // Everything after "T:" is read by offset: credit at t+2, priority letter at t+6, digit at
    // t+10 and "P:" at t+12. The prefix is not searched for by key because "P:" also occurs inside
    // "IP:", "MP:" and "DP:".
    const auto t = text.find("T:");
    if (t == npos)
        return;
    if (const auto credit = FieldAt(text, t + 2, kCreditDigits)) {
        o.ControlloCredito = std::uint8_t(ParseDigits(*credit).value_or(0));
        o.ControlloCreditoAttivo = o.ControlloCredito != 0;
    }
    if (const auto c = CharAt(text, t + 6))
        o.Priorita = *c == 'A';
    // A character that is present but not a digit gives 0.
    if (CharAt(text, t + 10))
        o.CifreRim = DigitAt(text, t + 10).value_or(0);
    const auto rest = SubText(text, t + 12);
    const auto semi = rest.find(';');
    // The prefix needs its closing semicolon; "P:;" gives an empty prefix.
    if (rest.starts_with("P:") && semi != npos)
        o.Prefisso = semi <= 2 ? std::string() : std::string(rest.substr(2, semi - 2));
}

// ---- PX4: Contact ID events ----

enum class GroupForm { Account, Code, Single };
// One PX4 group: its key, the 0-based events whose send flags it carries (Second is -1 for a
// single event) and the form its codes take.
struct EventGroup {
    const char* Key;
    int First; // 0-based events
    int Second;
    GroupForm Form;
};
// Events 0-7 go in pairs with a user code, 8-11 in pairs with an event code only, and 12 and 13
// stand alone.
constexpr EventGroup kEventGroups[] = {
    {"A:", 0, 1, GroupForm::Account},  {"B:", 2, 3, GroupForm::Account},  {"C:", 4, 5, GroupForm::Account},
    {"D:", 6, 7, GroupForm::Account},  {"E:", 8, 9, GroupForm::Code},     {"F:", 10, 11, GroupForm::Code},
    {"G:", 12, -1, GroupForm::Single}, {"H:", 13, -1, GroupForm::Single},
};

// Each group is written as key, two send flags, a comma, then codes taken from the group's first
// event. Account form writes the user code, ';', CodiceEvento1 as one character and CodiceEvento2
// as two, then ';'. The other forms write only CodiceEvento2. A single event writes '0' as its
// second flag.
std::string BuildEvents(const Tag_GlobalBuffer& image) {
    const auto& events = image.ComDig.Eventi;
    std::string r;
    for (const auto& g : kEventGroups) {
        const auto& first = events[g.First];
        r += g.Key;
        r += FlagChar(first.Invia);
        r += g.Second >= 0 ? FlagChar(events[g.Second].Invia) : '0';
        r += ",";
        switch (g.Form) {
        case GroupForm::Account:
            r += UserCode(first.CodiceUtente) + ";" + PadLeft(first.CodiceEvento1.str(), 1, '0') +
                 PadLeft(first.CodiceEvento2.str(), 2, '0') + ";";
            break;
        case GroupForm::Code:
        case GroupForm::Single:
            r += PadLeft(first.CodiceEvento2.str(), 2, '0') + ";";
            break;
        }
    }
    return r;
}

// Offsets match BuildEvents: flags at 2 and 3, codes from 5. The record carries one set of codes
// per group, so both events of a pair receive the same codes. A single event's second flag is
// ignored.
void ParseEventGroup(Tag_GlobalBuffer& image, const EventGroup& g, std::string_view seg) {
    auto& events = image.ComDig.Eventi;
    if (const auto c = CharAt(seg, 2))
        events[g.First].Invia = *c != '0';
    if (g.Second >= 0)
        if (const auto c = CharAt(seg, 3))
            events[g.Second].Invia = *c != '0';
    for (const int e : {g.First, g.Second}) {
        if (e < 0)
            continue;
        auto& event = events[e];
        switch (g.Form) {
        case GroupForm::Account:
            // Account form: user code at 5..8, ';' at 9, CodiceEvento1 at 10 and CodiceEvento2 at
            // 11..12.
            if (const auto code = FieldAt(seg, 5, 4))
                event.CodiceUtente = ReadUserCode(*code);
            if (const auto q = FieldAt(seg, 10, 1))
                event.CodiceEvento1 = *q;
            if (const auto code = FieldAt(seg, 11, 2))
                event.CodiceEvento2 = *code;
            break;
        case GroupForm::Code:
        case GroupForm::Single:
            if (const auto code = FieldAt(seg, 5, 2))
                event.CodiceEvento2 = *code;
            break;
        }
    }
}

// Each group's segment ends at the next group's key; the last group, "H:", runs to the end.
void ParseEvents(Tag_GlobalBuffer& image, std::string_view text) {
    constexpr std::size_t groups = std::size(kEventGroups);
    for (std::size_t i = 0; i < groups; ++i) {
        const auto seg = Segment(text, kEventGroups[i].Key, i + 1 < groups ? kEventGroups[i + 1].Key : "");
        if (!seg.empty())
            ParseEventGroup(image, kEventGroups[i], seg);
    }
}

// ---- PX5..PX17: texts ----

// The text field that record n (5..17) carries.
template <class Image> auto& TextOfRecord(Image& image, int n) {
    // Record 5 is input 1's activation text, 6 its restore text, 7 input 2's activation, and so
    // on; PX17 has offset 12 and gives input 7's activation. It is a template so the builder can
    // use it on a const image and the parser on a writable one.
    const int offset = n - kFirstTextRecord;
    auto& input = image.Ingressi[std::size_t(offset / 2)];
    return offset % 2 == 0 ? input.SMSAttiv : input.SMSRipr;
}

} // namespace

// Scans the entries in order. The first allowed entry opens the run, and the first refused entry
// after it ends the scan. With entries 3, 4, 5 and 8 allowed, the run is 3..5 and entry 8 is not
// reported.
EntryRun FirstEntryRun(const Tag_GlobalBuffer& image, int output) {
    EntryRun run;
    for (int e = 1; e <= kPhoneEntriesI; ++e) {
        const bool allowed = BitTest(image.NumeriTelefonici[e - 1].Uscite, output);
        if (allowed && run.First == 0)
            run.First = e;
        if (run.First != 0) {
            if (!allowed)
                break;
            run.Last = e;
        }
    }
    return run;
}

// Records 1-4 are built field by field. Records 5-17 are the input texts with spaces trimmed.
PxTexts BuildPxRecords(const Tag_GlobalBuffer& image) {
    PxTexts records;
    records[0] = BuildOutputs(image);
    records[1] = BuildInputNumbers(image);
    records[2] = BuildOptions(image);
    records[3] = BuildEvents(image);
    for (int n = kFirstTextRecord; n <= kPxRecords; ++n)
        records[n - 1] = TrimSpaces(TextOfRecord(image, n).str());
    return records;
}

// Record numbers outside 1..17 are ignored.
void ParsePxRecord(Tag_GlobalBuffer& image, int n, std::string_view text) {
    switch (n) {
    case 1:
        ParseOutputs(image, text);
        break;
    case 2:
        ParseInputNumbers(image, text);
        break;
    case 3:
        ParseOptions(image, text);
        break;
    case 4:
        ParseEvents(image, text);
        break;
    default:
        if (n >= kFirstTextRecord && n <= kPxRecords)
            TextOfRecord(image, n) = text;
        break;
    }
}

// Records are applied in number order. Only PX1 touches the phone-book output bits.
void ParsePxRecords(Tag_GlobalBuffer& image, const PxRecords& records) {
    for (int n = 1; n <= kPxRecords; ++n)
        if (records[n - 1])
            ParsePxRecord(image, n, *records[n - 1]);
}
