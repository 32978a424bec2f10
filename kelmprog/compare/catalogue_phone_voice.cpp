// The phone numbers and voice dialer pages in the field catalogue.
#include "base/texts.h"
#include "common/text.h"
#include "compare/catalogue_builder.h"

namespace {

constexpr int kEntriesA = 8;
constexpr int kEntriesI = 95;
// Inputs on the voice dialer grid. Its rows run 0 to 3 and are captioned 1 to 4.
constexpr int kInputsA = 4;
// Each entry's Uscite is read bit by bit, so every bit is its own field. Only bits 0 to 3 have a
// grid column.
constexpr int kOutputBits = 8;

// Columns of the phone grid (StringGrid1) and of variant A's inputs grid on the voice
// dialer page (HyperGrid1), as the pages number them.
constexpr int kNameColumn = 1;
constexpr int kNumberColumn = 2;
// Output bit k sits in column 4 + k, so bits 0 to 3 fill columns 4 to 7.
constexpr int kFirstOutputColumn = 4;
constexpr int kVoicePolarity = 1;
constexpr int kVoiceMessage = 2;
// Phone bit k sits in column 3 + k, so the eight bits fill columns 3 to 10. The service, gateway
// and switch columns follow at 11, 12 and 13.
constexpr int kVoiceFirstPhone = 3;
constexpr int kVoiceService = 11;
constexpr int kVoiceGateway = 12;
constexpr int kVoiceSwitch = 13;

// Key prefix for a phone entry. For example, Entry(2) + "Numero" gives
// "NumeriTelefonici[2].Numero".
std::string Entry(int n) {
    return "NumeriTelefonici[" + std::to_string(n) + "].";
}

std::string Input(int n) {
    return "Ingressi[" + std::to_string(n) + "].";
}

} // namespace

// Registers a label, a number, eight output bits and a mark for each entry up to kPhoneEntries,
// then the prefix and digits option boxes.
void AddPhoneNumbersPage(CatalogueBuilder& b) {
    // Picks how many phone rows the page shows: 95 when b.I() holds, otherwise 8. Rows from there
    // up to kPhoneEntries are still catalogued, but off the page and not kept.
    const int entries = b.I() ? kEntriesI : kEntriesA;
    const CaptionText group{Texts::PhonePageGroup, {}};
    for (int n = 0; n < int(kPhoneEntries); ++n) {
        const bool shown = n < entries;
        // The grid row stays n, zero-based, while the caption counts from 1, so entry 0 reads as
        // row 1.
        const CaptionText row = Numbered(Texts::ColumnRowNumber, n + 1);
        const auto cell = [&](int column, bool onPage) {
            return CatalogueBuilder::Cell{ConfigPage::PhoneNumbers, "StringGrid1", n, column, onPage};
        };
        // Variant A's records carry the numbers only; variant I's phone book an entry's
        // label with its number, and nothing for an entry without one.
        const auto hasNumber = [n](const Tag_GlobalBuffer& g) {
            // A number made only of spaces trims to empty, so it counts as having no number.
            return !TrimSpaces(g.NumeriTelefonici[std::size_t(n)].Numero).empty();
        };
        // The label counts as kept only on variant I, on a shown row, and subject to hasNumber.
        b.AddCell(
            Entry(n) + "Descrizione", cell(kNameColumn, shown), group, row, {Texts::ColumnDescription, {}},
            ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.NumeriTelefonici[n].Descrizione); },
            KeptIf(b.I() && shown, hasNumber));
        b.AddCell(
            Entry(n) + "Numero", cell(kNumberColumn, shown), group, row, {Texts::ColumnNumber, {}},
            ValueKind::Text, [n](const Tag_GlobalBuffer& g) { return Text(g.NumeriTelefonici[n].Numero); },
            KeptIf(shown));
        // All eight bits are catalogued, so a change in a bit without a column is still listed,
        // but as not kept.
        for (int k = 0; k < kOutputBits; ++k) {
            // Four outputs can be switched by a call; the other bits have no column.
            const bool column = k < 4;
            // On variant I, bit 2 of entry 5 lands in grid row 5, column 6. On variant A it has no
            // place on the page.
            b.AddCell(
                Entry(n) + "Uscite.bit" + std::to_string(k),
                cell(kFirstOutputColumn + k, shown && column && b.I()), group, row,
                {Texts::ColumnOutputPrefix, std::to_string(k + 1)}, ValueKind::Tick,
                [n, k](const Tag_GlobalBuffer& g) {
                    return Number(BitTest(g.NumeriTelefonici[n].Uscite, k));
                },
                KeptIf(b.I() && shown && column));
        }
        // Column -1 with onPage false gives no place on the page. The empty keep condition means
        // KeptBy in comparison.cpp always returns false, so a change here is only marked.
        b.AddCell(Entry(n) + "Avvisatore", cell(-1, false), group, row, {Texts::ArchiveMark, {}},
                  ValueKind::Tick,
                  [n](const Tag_GlobalBuffer& g) { return Number(g.NumeriTelefonici[n].Avvisatore); }, {});
    }
    const CaptionText options{Texts::PhoneOptionsGroup, {}};
    b.AddBox(
        "Opzioni.Prefisso", ConfigPage::PhoneNumbers, "edPrefisso", true, options, {Texts::PrefixGroup, {}},
        ValueKind::Text, [](const Tag_GlobalBuffer& g) { return Text(g.Opzioni.Prefisso); }, Always());
    const bool digits = b.I() || b.A11();
    b.AddBox(
        "Opzioni.CifreRim", ConfigPage::PhoneNumbers, "seCifreRim", digits, options,
        {Texts::DigitsToRemoveGroup, {}}, ValueKind::Number,
        [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.CifreRim); }, KeptIf(digits));
}

// Registers each input's row on the voice dialer grid, then input 4's gateway and switch ticks,
// the message labels, the answer mode and the recall box.
void AddVoiceDialerPage(CatalogueBuilder& b) {
    const bool a = b.A();
    const bool options = b.A11();
    const CaptionText inputs{Texts::InputsGroup, {}};
    for (int n = 0; n < kInputsA; ++n) {
        const CaptionText row = Numbered(Texts::InputLabel, n + 1);
        const auto cell = [&](int column, bool onPage) {
            return CatalogueBuilder::Cell{ConfigPage::VoiceDialer, "HyperGrid1", n, column, onPage};
        };
        // Variant I shows the polarity of its inputs on the SMS page.
        if (a)
            b.AddCell(
                Input(n) + "Polarita", cell(kVoicePolarity, true), inputs, row, {Texts::ColumnPolarity, {}},
                ValueKind::Polarity,
                [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Polarita); }, Always());
        // The message choice is placed on the page and kept only on variant A.
        b.AddCell(
            Input(n) + "Messaggio", cell(kVoiceMessage, a), inputs, row, {Texts::ColumnVoiceMessage, {}},
            ValueKind::OneBased, [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Messaggio); },
            KeptIf(a));
        for (int k = 0; k < 8; ++k)
            b.AddCell(
                Input(n) + "MaskTel.bit" + std::to_string(k), cell(kVoiceFirstPhone + k, a), inputs, row,
                {Texts::BandPhoneNumbers, " " + std::to_string(k + 1)}, ValueKind::Tick,
                [n, k](const Tag_GlobalBuffer& g) { return Number(BitTest(g.Ingressi[n].MaskTel, k)); },
                KeptIf(a));
        // The service tick depends on A11 alone, independently of a.
        b.AddCell(
            Input(n) + "Serv", cell(kVoiceService, options), inputs, row, {Texts::ColumnService, {}},
            ValueKind::Tick, [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Serv); },
            KeptIf(options));
    }
    // Caption for the last input: Numbered with 4 reads as input 4, matching grid row 3 from
    // input4Cell.
    const CaptionText input4 = Numbered(Texts::InputLabel, kInputsA);
    const auto input4Cell = [&](int column) {
        // kInputsA - 1 = 3 puts these options on the row of the fourth input, beside its own
        // cells.
        return CatalogueBuilder::Cell{ConfigPage::VoiceDialer, "HyperGrid1", kInputsA - 1, column, options};
    };
    b.AddCell(
        "Opzioni.UsaGsm", input4Cell(kVoiceGateway), inputs, input4, {Texts::ColumnUseGsmLine, {}},
        ValueKind::Tick, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.UsaGsm); }, KeptIf(options));
    b.AddCell(
        "Opzioni.CommutaChiama", input4Cell(kVoiceSwitch), inputs, input4, {Texts::ColumnCallSwitch, {}},
        ValueKind::Tick, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.CommutaChiama); },
        KeptIf(options));

    const CaptionText messages{Texts::VoiceMessagesGroup, {}};
    // Message labels have an empty keep condition, so they are never counted. They appear on the
    // page only for variant A.
    for (int n = 0; n < int(kVoiceMessages); ++n)
        // The communicator keeps no names: the installer's own labels for its messages.
        b.AddCell("Messaggi[" + std::to_string(n) + "].Descrizione",
                  {ConfigPage::VoiceDialer, "StringGrid2", n, 1, a}, messages,
                  Numbered(Texts::ColumnRowNumber, n + 1), {Texts::ColumnDescription, {}}, ValueKind::Text,
                  [n](const Tag_GlobalBuffer& g) { return Text(g.Messaggi[n].Descrizione); }, {});

    // The three answer modes are one choice of three buttons; an image holding none or two
    // (a file edited by hand) shows its flags as a number, 1 + 2 + 4.
    b.AddBox(
        "Opzioni.VoceInLinea+Squillo+Selezione", ConfigPage::VoiceDialer, "RadioButton1", a,
        {Texts::VoiceModeGroup, {}}, {Texts::VoiceModeGroup, {}}, ValueKind::AnswerMode,
        [](const Tag_GlobalBuffer& g) {
            const auto& o = g.Opzioni;
            // Shifts bind tighter than |, so VoceInLinea, Squillo and Selezione land in bits 0, 1
            // and 2. For example, Squillo alone gives 2, which returns button 1.
            const int flags = (o.VoceInLinea != 0) | (o.Squillo != 0) << 1 | (o.Selezione != 0) << 2;
            switch (flags) {
            case 1:
                return Number(0);
            case 2:
                return Number(1);
            case 4:
                return Number(2);
            default:
                // Adds 10 so odd combinations never collide with buttons 0 to 2. None set gives
                // 10, VoceInLinea plus Selezione gives 15, and all three give 17.
                return Number(10 + flags);
            }
        },
        KeptIf(a));
    b.AddBox(
        "Opzioni.Richiama", ConfigPage::VoiceDialer, "CheckBox1", a, {Texts::Recall, {}}, {Texts::Recall, {}},
        ValueKind::Tick, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.Richiama); }, KeptIf(a));
}
