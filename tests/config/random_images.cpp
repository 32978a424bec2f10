#include "tests/config/random_images.h"

#include "common/text.h"
#include "config/records_i.h"
#include "tests/config/test_image.h"

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kCentre = "0123456789*+,";
constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::string_view kWord = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kWordSpace = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";

// What the SMS text grid lets through: 32..122 without [ \ ] ^ _ and the back-quote.
const std::string& SmsAlphabet() {
    // Characters 32..122 with 91..96 left out give 85 letters; the string is built once, on the
    // first call.
    static const std::string alphabet = [] {
        std::string a;
        for (int c = 32; c <= 122; ++c)
            if (c < 91 || c > 96)
                a += char(c);
        return a;
    }();
    return alphabet;
}
// Labels and variant I texts: any printable character but the quote the phone book delimits with.
const std::string& LabelAlphabet() {
    // Codes 32..255 less the quote and 127 leave 222 characters, so labels also carry bytes above
    // 127.
    static const std::string alphabet = [] {
        std::string a;
        for (int c = 32; c <= 255; ++c)
            if (c != '"' && c != 127)
                a += char(c);
        return a;
    }();
    return alphabet;
}

// A number as a phone book holds one: a leading + at most, then digits.
std::string RandomPhoneNumber(RandomSource& r) {
    // At most 20 characters: a leading "+" three times in ten, then 1 to 19 digits.
    return (r.Chance(30) ? "+" : "") + r.Text(kDigits, 1, 19);
}

} // namespace

Tag_GlobalBuffer RandomImageA(RandomSource& r, FirmwareFamily family) {
    const bool v11 = family == FirmwareFamily::V11;
    Tag_GlobalBuffer image = DefaultImage();
    // Every entry gets a label and most a number, though CarriedA takes only the first eight
    // numbers.
    for (auto& e : image.NumeriTelefonici) {
        e.Descrizione = r.Text(LabelAlphabet(), 0, 20);
        e.Numero = r.Chance(30) ? "" : RandomPhoneNumber(r);
    }
    for (int n = 0; n < 4; ++n) {
        auto& in = image.Ingressi[n];
        in.Polarita = r.Int(0, 1);
        in.Messaggio = r.Int(0, 7);
        in.MaskTel = r.Byte();
        in.MaskSms = r.Byte();
        in.SmsA = r.Int(0, 8);
        in.SmsR = r.Int(0, 8);
        // A service input must have no calls, SMS mask or message, so those are cleared with it;
        // the 1.0x family never gets one.
        if (v11 && r.Chance(20)) { // service rule
            in.Serv = 1;
            in.MaskTel = in.MaskSms = in.Messaggio = 0;
        }
    }
    auto& o = image.Opzioni;
    // Exactly one answer mode is set: ring, voice in line or selection.
    const int mode = r.Int(0, 2);
    o.Squillo = mode == 0;
    o.VoceInLinea = mode == 1;
    o.Selezione = mode == 2;
    o.Richiama = r.Int(0, 1);
    o.Prefisso = r.Chance(40) ? "" : r.Text(kDigits, 1, 4);
    o.CifreRim = r.Int(0, 4);
    o.CodUscSms = r.Text(kWordSpace, 0, 4);
    auto& in4 = image.Ingressi[3];
    // The gateway rule takes input 4 over and clears all it would send; the call-on-switch rule
    // fixes its call mask to 1 and drops SMS and service, as the reserved-outputs reader does for
    // CG=2.
    if (v11 && r.Chance(30)) { // gateway rule
        o.UsaGsm = 1;
        in4.Messaggio = in4.MaskTel = in4.MaskSms = in4.SmsA = in4.SmsR = in4.Serv = 0;
    } else if (v11 && r.Chance(40)) { // call-on-switch rule, then a new voice message
        o.CommutaChiama = 1;
        in4.MaskTel = 1;
        in4.MaskSms = in4.Serv = 0;
    }
    // Flags are cleared first so the loop below alone decides them; only a reserved output gets a
    // word.
    for (auto& out : image.Uscite) {
        out.Polarita = r.Int(0, 1);
        for (const auto& f : kOutputFunctions)
            out.*f.Flag = 0;
        out.OUTRESERV = v11 && r.Chance(30);
        out.Messaggio = out.OUTRESERV ? r.Text(kWordSpace, 0, 10) : "";
    }
    for (const auto& f : kOutputFunctions) { // each function on at most one free output
        // -1 leaves the function unassigned, and a function drawn onto a reserved output stays
        // off; one output can get several functions.
        const int n = r.Int(-1, int(kOutputs) - 1);
        if (n >= 0 && !image.Uscite[n].OUTRESERV)
            image.Uscite[n].*f.Flag = 1;
    }
    // Texts are trimmed because the reader trims an SMS text, so padding would not come back.
    for (std::size_t j = 1; j < kSmsTexts; ++j)
        image.SmsS[j].Descrizione = TrimSpaces(r.Text(SmsAlphabet(), 0, 120));
    return image;
}

// `to` with every field the variant A records and phone book carry taken from `from`.
Tag_GlobalBuffer CarriedA(const Tag_GlobalBuffer& from, Tag_GlobalBuffer to, FirmwareFamily family) {
    // The 1.0x family carries only dialer, function and general fields; SMS masks and indices,
    // service, reserved outputs, digit count, SMS code, gateway, call-on-switch and SMS texts come
    // with 1.1x only. Entry labels are never carried.
    const bool v11 = family == FirmwareFamily::V11;
    for (int n = 0; n < 8; ++n)
        to.NumeriTelefonici[n].Numero = from.NumeriTelefonici[n].Numero;
    for (int n = 0; n < 4; ++n) {
        auto& t = to.Ingressi[n];
        const auto& f = from.Ingressi[n];
        t.Polarita = f.Polarita;
        t.Messaggio = f.Messaggio;
        t.MaskTel = f.MaskTel;
        if (v11) {
            t.Serv = f.Serv;
            t.SmsA = f.SmsA;
            t.SmsR = f.SmsR;
            t.MaskSms = f.MaskSms;
        }
    }
    for (std::size_t n = 0; n < kOutputs; ++n) {
        auto& t = to.Uscite[n];
        const auto& f = from.Uscite[n];
        t.Polarita = f.Polarita;
        for (const auto& fn : kOutputFunctions)
            t.*fn.Flag = f.*fn.Flag;
        if (v11) {
            t.OUTRESERV = f.OUTRESERV;
            t.Messaggio = f.Messaggio;
        }
    }
    auto& t = to.Opzioni;
    const auto& f = from.Opzioni;
    t.VoceInLinea = f.VoceInLinea;
    t.Squillo = f.Squillo;
    t.Selezione = f.Selezione;
    t.Richiama = f.Richiama;
    t.Prefisso = f.Prefisso;
    if (v11) {
        t.CifreRim = f.CifreRim;
        t.CodUscSms = TrimSpaces(f.CodUscSms);
        t.UsaGsm = f.UsaGsm;
        t.CommutaChiama = f.CommutaChiama;
        for (std::size_t j = 1; j < kSmsTexts; ++j)
            to.SmsS[j] = from.SmsS[j];
    }
    return to;
}

// What the module answers for an entry written as n,number,,TELNUMn.
std::string ReplyLineA(const PhoneEntryText& entry, const Tag_GlobalBuffer& image) {
    // The number is read from image at Entry - 1; an entry 10 whose number is 555 gives +CPBR:
    // 10,"555",129,"TELNUM10".
    return "+CPBR: " + std::to_string(entry.Entry) + ",\"" + image.NumeriTelefonici[entry.Entry - 1].Numero +
           "\",129,\"TELNUM" + std::to_string(entry.Entry) + "\"";
}

Tag_GlobalBuffer RandomImageI(RandomSource& r) {
    Tag_GlobalBuffer image = DefaultImage();
    for (auto& e : image.NumeriTelefonici) {
        e.Descrizione = r.Text(LabelAlphabet(), 0, 20);
        e.Numero = r.Chance(30) ? "" : RandomPhoneNumber(r);
        // Output bits of every entry start at zero so only the runs drawn below set them.
        e.Uscite = 0;
    }
    for (int n = 0; n < 4; ++n) {
        auto& out = image.Uscite[n];
        out.Polarita = r.Int(0, 1);
        out.OUTRESERV = r.Chance(40);
        if (out.OUTRESERV) {
            out.MaskEventiKELM_I = 0;
            out.Messaggio = r.Text(kWord, 0, 8);
            out.Conferma = r.Int(0, 2);
            out.Tipo = r.Int(0, 1);
            out.TempoOn = out.Tipo ? r.Int(2, 254) : 0;
            // Seven times in ten, entries first..last, at most eleven and never past the last
            // entry, get this output's bit.
            if (r.Chance(70)) { // one unbroken run of entries per output
                const int first = r.Int(1, kPhoneEntriesI);
                const int last = std::min(kPhoneEntriesI, first + r.Int(0, 10));
                for (int e = first; e <= last; ++e)
                    image.NumeriTelefonici[e - 1].Uscite |= std::uint8_t(1u << n);
            }
        } else {
            out.MaskEventiKELM_I = r.Byte();
            out.Messaggio = "";
            out.Conferma = out.Tipo = out.TempoOn = 0;
        }
    }
    for (std::size_t n = 0; n < kInputs; ++n) {
        auto& in = image.Ingressi[n];
        in.Polarita = r.Int(0, 1);
        in.MaskSms = r.Byte();
        in.SMSAttiv = TrimSpaces(r.Text(LabelAlphabet(), 0, 100));
        // Input 7 gets no restore text, as CarriedI carries none for it.
        in.SMSRipr = n == 6 ? "" : TrimSpaces(r.Text(LabelAlphabet(), 0, 100));
    }
    auto& ev = image.ComDig.Eventi;
    for (auto& e : ev)
        e.Invia = r.Int(0, 1);
    for (int n = 0; n < 3; ++n) { // service uses "A" and "B" of inputs 1-3
        auto& in = image.Ingressi[n];
        // Function 2 forces function 1 on every input but the second, and on input 3 also forces
        // polarity 0; a serviced input loses its SMS mask, texts and events 2n and 2n+1.
        in.ServKELM_I_2 = r.Chance(15);
        in.ServKELM_I_1 = in.ServKELM_I_2 && n != 1 ? 1 : r.Chance(15);
        if (in.ServKELM_I_2 && n == 2)
            in.Polarita = 0;
        if (in.ServKELM_I_1 || in.ServKELM_I_2) {
            in.MaskSms = 0;
            in.SMSAttiv = in.SMSRipr = "";
            ev[2 * n].Invia = ev[2 * n + 1].Invia = 0;
        }
    }
    auto& o = image.Opzioni;
    o.SMSIntervallo = r.Int(0, 999'999);
    o.ControlloCreditoAttivo = r.Int(0, 1);
    // An inactive check may still hold 1; CarriedI expects 0 there.
    o.ControlloCredito = o.ControlloCreditoAttivo ? r.Int(1, 99) : r.Int(0, 1);
    o.Priorita = r.Int(0, 1);
    o.CifreRim = r.Int(0, 4);
    o.Prefisso = r.Text(kDigits, 0, 4);
    o.CodUscSms = r.Text(kWordSpace, 0, 4);
    auto& c = image.ComDig;
    c.SegIntervallo = r.Int(0, 999'999);
    for (int k = 0; k < 4; ++k)
        CentreNumber(c, k) = r.Chance(40) ? "" : r.Text(kCentre, 1, 20);
    auto code = [&](int length) { return r.Text(kHex, length, length); };
    for (int g = 0; g < 4; ++g) { // rows 2g-1 and 2g show and store one code
        const std::string user = r.Chance(30) ? "" : code(4);
        const std::string q = code(1), e2 = code(2);
        for (int e : {2 * g, 2 * g + 1}) {
            ev[e].CodiceUtente = user == "0000" ? "" : user;
            ev[e].CodiceEvento1 = q;
            ev[e].CodiceEvento2 = e2;
        }
    }
    // Events 8..13 share one user code; event code 2 is shared by 8 and 9 and by 10 and 11, while
    // 12 and 13 get their own.
    const std::string user = r.Chance(30) ? "" : code(4);
    for (int e = 8; e < 14; ++e)
        ev[e].CodiceUtente = user == "0000" ? "" : user;
    ev[8].CodiceEvento2 = ev[9].CodiceEvento2 = code(2);
    ev[10].CodiceEvento2 = ev[11].CodiceEvento2 = code(2);
    ev[12].CodiceEvento2 = code(2);
    ev[13].CodiceEvento2 = code(2);
    return image;
}

Tag_GlobalBuffer CarriedI(const Tag_GlobalBuffer& from, Tag_GlobalBuffer to, PhoneModule module) {
    for (int n = 0; n < 4; ++n) {
        auto& t = to.Uscite[n];
        const auto& f = from.Uscite[n];
        t.Polarita = f.Polarita;
        t.OUTRESERV = f.OUTRESERV;
        // A reserved output keeps its first 8 message characters and reads back an on-time of 255
        // when Tipo is 0; an unreserved one keeps its event mask.
        if (f.OUTRESERV) {
            t.Messaggio = f.Messaggio.substr(0, 8);
            t.Conferma = f.Conferma;
            t.Tipo = f.Tipo;
            t.TempoOn = f.Tipo ? f.TempoOn : 255;
        } else {
            t.MaskEventiKELM_I = f.MaskEventiKELM_I;
        }
    }
    for (int e = 0; e < kPhoneEntriesI; ++e) {
        auto& mask = to.NumeriTelefonici[e].Uscite;
        // The low four bits, outputs 1 to 4, come from the source; the high four stay as in to.
        mask = std::uint8_t((mask & 0xF0) | (from.NumeriTelefonici[e].Uscite & 0x0F));
    }
    // readBack is 99 for Motorola; when it exceeds kPhoneEntriesI, each centre number also fills
    // entry kPhoneEntriesI + k with a CONTACT ID label, as Motorola entry 197 does in the phone
    // book test.
    const int readBack = module == PhoneModule::Motorola ? 99 : kPhoneEntriesI;
    // An entry whose number is blank-only is not written and keeps to's contents; a written one
    // takes label and number but keeps to's Avvisatore and its merged Uscite.
    for (int e = 0; e < kPhoneEntriesI; ++e)
        if (!TrimSpaces(from.NumeriTelefonici[e].Numero).empty())
            to.NumeriTelefonici[e] = {from.NumeriTelefonici[e].Descrizione, from.NumeriTelefonici[e].Numero,
                                      to.NumeriTelefonici[e].Avvisatore, to.NumeriTelefonici[e].Uscite};
    for (int k = 0; k < 4; ++k) {
        const auto& number = CentreNumber(from.ComDig, k);
        if (TrimSpaces(number.str()).empty())
            continue;
        CentreNumber(to.ComDig, k) = number;
        if (readBack > kPhoneEntriesI) {
            to.NumeriTelefonici[kPhoneEntriesI + k].Descrizione = "CONTACT ID " + std::to_string(k + 1);
            to.NumeriTelefonici[kPhoneEntriesI + k].Numero = number.str();
        }
    }
    for (std::size_t n = 0; n < kInputs; ++n) {
        auto& t = to.Ingressi[n];
        const auto& f = from.Ingressi[n];
        t.MaskSms = f.MaskSms;
        t.SMSAttiv = f.SMSAttiv;
        // Only inputs 1 to 6 carry a restore text, and only the first four polarity and service.
        if (n < 6)
            t.SMSRipr = f.SMSRipr;
        if (n < 4) {
            t.Polarita = f.Polarita;
            t.ServKELM_I_1 = f.ServKELM_I_1;
            t.ServKELM_I_2 = f.ServKELM_I_2;
        }
    }
    auto& t = to.Opzioni;
    const auto& f = from.Opzioni;
    t.SMSIntervallo = f.SMSIntervallo;
    t.ControlloCreditoAttivo = f.ControlloCreditoAttivo;
    t.ControlloCredito = f.ControlloCreditoAttivo ? f.ControlloCredito : 0;
    t.Priorita = f.Priorita;
    t.CifreRim = f.CifreRim;
    t.Prefisso = f.Prefisso;
    t.CodUscSms = TrimSpaces(f.CodUscSms);
    to.ComDig.SegIntervallo = from.ComDig.SegIntervallo;
    // User codes come back for events 0..8 and event code 1 for events 0..7 only.
    for (int e = 0; e < int(kEvents); ++e) {
        auto& te = to.ComDig.Eventi[e];
        const auto& fe = from.ComDig.Eventi[e];
        te.Invia = fe.Invia;
        te.CodiceEvento2 = fe.CodiceEvento2;
        if (e < 9)
            te.CodiceUtente = fe.CodiceUtente;
        if (e < 8)
            te.CodiceEvento1 = fe.CodiceEvento1;
    }
    return to;
}

// What the module lists for an entry written as entry,"number",,"label".
std::string ReplyLineI(const PhoneEntryText& entry) {
    std::string text = entry.Text;
    // The second quote closes the number, so commas inside it are passed over; the empty type ",,"
    // after it becomes ",129,", turning 1,"0123",,"Home" into +CPBR: 1,"0123",129,"Home".
    const auto closing = text.find('"', text.find('"') + 1);
    text.replace(closing + 1, 2, ",129,");
    return "+CPBR: " + text;
}

Tag_GlobalBuffer ThroughUnitA(const Tag_GlobalBuffer& source, Tag_GlobalBuffer image, FirmwareFamily family) {
    // Records go to their 1-based slots; an empty one is sent as a single blank because the reader
    // keeps the old text on an empty slot.
    const auto records = BuildRecordsA(source, family);
    for (std::size_t k = 0; k < records.size(); ++k)
        // The module is given a single blank for an empty text.
        ParseRecordA(image, int(k) + 1, records[k].empty() ? " " : records[k], family);
    // Each of the first eight numbers is cleared, then set from its entry if one was built;
    // entries exist only for non-empty numbers.
    for (int n = 1; n <= 8; ++n) {
        image.NumeriTelefonici[n - 1].Numero = "";
        for (const auto& entry : BuildPhoneEntriesA(source))
            if (entry.Entry == n)
                image.NumeriTelefonici[n - 1].Numero = ParsePhoneNumberA(ReplyLineA(entry, source));
    }
    return image;
}

Tag_GlobalBuffer ThroughUnitI(const Tag_GlobalBuffer& source, Tag_GlobalBuffer image, PhoneModule module) {
    // Entries are built with kResetMoment as now, each answered and applied as a listed line; the
    // PX texts go through the record array ParsePxRecords reads.
    for (const auto& entry : BuildPhoneBookEntriesI(source, module, kResetMoment))
        ApplyPhoneBookLine(image, ParsePhoneBookLine(ReplyLineI(entry)), module);
    const PxTexts texts = BuildPxRecords(source);
    PxRecords records;
    for (int n = 0; n < kPxRecords; ++n)
        records[n] = texts[n];
    ParsePxRecords(image, records);
    return image;
}
