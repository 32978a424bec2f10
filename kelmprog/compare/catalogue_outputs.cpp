// The outputs and digital communicator pages, and the fields no page shows, in the field
// catalogue.
#include "base/texts.h"
#include "common/text.h"
#include "compare/catalogue_builder.h"

#include <array>

namespace {

// Variant I's grid has only the first four outputs. Its cells for higher outputs are still added,
// but hidden and never kept.
constexpr int kOutputsI = 4;

// Variant A's outputs grid (HyperGrid2): the functions in the page's column order.
constexpr int kPolarityColumn = 1;
// Variant A's columns are the seven functions at 2 to 8, then reserved at 9 and the command at 10.
constexpr int kFirstFunctionA = 2;
constexpr int kReservedA = 9;
constexpr int kCommandA = 10;
// Name ends the field key, Flag is the member read from the output, and Text is the column
// caption.
struct FunctionColumn {
    const char* Name;
    std::uint8_t Tag_Uscita::*Flag;
    int Text;
};
// Index f becomes column kFirstFunctionA + f, so this order must be the grid's own: FP at column
// 2, CI at column 8.
constexpr std::array<FunctionColumn, 7> kFunctionColumns = {{
    {"FP", &Tag_Uscita::FP, Texts::ColumnFunctionFp},
    {"FG", &Tag_Uscita::FG, Texts::ColumnFunctionFg},
    {"BC", &Tag_Uscita::BC, Texts::ColumnFunctionBc},
    {"BP", &Tag_Uscita::BP, Texts::ColumnFunctionBp},
    {"MS", &Tag_Uscita::MS, Texts::ColumnFunctionMs},
    {"CO", &Tag_Uscita::CO, Texts::ColumnFunctionCo},
    {"CI", &Tag_Uscita::CI, Texts::ColumnFunctionCi},
}};

// Variant I's outputs grid (hgOutI): event k is bit k of MaskEventiKELM_I.
constexpr int kFirstEventI = 2;
// Variant I's columns are the eight event bits at 2 to 9, then reserved, command, confirm, timed
// and on-time at 10 to 14.
constexpr int kReservedI = 10;
constexpr int kCommandI = 11;
constexpr int kConfirmI = 12;
constexpr int kTimedI = 13;
constexpr int kOnTimeI = 14;
// Entry k is the caption of bit k; some entries reuse the captions of variant A's function
// columns.
constexpr std::array<int, 8> kEventTexts = {
    Texts::ColumnFunctionFp, Texts::ColumnFunctionFg, Texts::ColumnEvent3, Texts::ColumnEvent4,
    Texts::ColumnFunctionCi, Texts::ColumnFunctionCo, Texts::ColumnEvent7, Texts::ColumnEvent8,
};

// The events grid (hgEventi).
constexpr int kAccountColumn = 1;
constexpr int kQualifierColumn = 2;
constexpr int kCodeColumn = 3;
constexpr int kSendColumn = 4;
// The first eight rows are input events, alternately activation and restore, two rows per input.
constexpr int kInputEvents = 8;
// The account code of events 10 to 14 rides with event 9's; the qualifier digit of events
// 9 to 14 is fixed by the communicator.
constexpr int kAccountEvents = 9;
// These name rows 8 onward in order, so EventRow accepts n only up to 13.
constexpr std::array<int, 6> kFixedEventNames = {Texts::EventLineFault,    Texts::EventLineRestore,
                                                 Texts::EventLowBattery,   Texts::EventBatteryRestore,
                                                 Texts::EventPeriodicTest, Texts::EventOther};

// Builds the key prefix of an output's fields: Output(3) gives "Uscite[3]." and a field name
// follows.
std::string Output(int n) {
    return "Uscite[" + std::to_string(n) + "].";
}

std::string Event(int n) {
    return "ComDig.Eventi[" + std::to_string(n) + "].";
}

// Row 0 is input 1's activation, row 1 its restore, and row 5 input 3's restore; row 8 is the line
// fault.
CaptionText EventRow(int n) {
    if (n < kInputEvents)
        return Numbered(n % 2 == 0 ? Texts::EventInputActivation : Texts::EventInputRestore, n / 2 + 1);
    return {kFixedEventNames[std::size_t(n - kInputEvents)], {}};
}

bool Reserved(const Tag_GlobalBuffer& g, int n) {
    return g.Uscite[std::size_t(n)].OUTRESERV != 0;
}

// The function ticks are added for every model, so their keys always exist, but only variant A
// shows and keeps them. The reserved and command cells belong to variant A alone and are shown and
// kept only from firmware 11.
void AddOutputA(CatalogueBuilder& b, int n, const CaptionText& group, const CaptionText& row) {
    const bool a = b.A();
    const bool reserve = b.A11();
    // Every cell of this output sits in row n of HyperGrid2; only the column and the visibility
    // vary.
    const auto cell = [&](int column, bool onPage) {
        return CatalogueBuilder::Cell{ConfigPage::Outputs, "HyperGrid2", n, column, onPage};
    };
    for (std::size_t f = 0; f < kFunctionColumns.size(); ++f) {
        // The member pointer is copied into the lambda, which runs long after this loop has ended.
        const auto flag = kFunctionColumns[f].Flag;
        b.AddCell(
            Output(n) + kFunctionColumns[f].Name, cell(kFirstFunctionA + int(f), a), group, row,
            {kFunctionColumns[f].Text, {}}, ValueKind::Tick,
            [n, flag](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].*flag); }, KeptIf(a));
    }
    // For variant I, OUTRESERV and Messaggio come from AddOutputI under the same keys. A() and I()
    // are opposites, so each key is added exactly once.
    if (!a)
        return;
    b.AddCell(
        Output(n) + "OUTRESERV", cell(kReservedA, reserve), group, row, {Texts::ColumnReserved, {}},
        ValueKind::Tick, [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].OUTRESERV); },
        KeptIf(reserve));
    b.AddCell(
        Output(n) + "Messaggio", cell(kCommandA, reserve), group, row, {Texts::ColumnCommand, {}},
        ValueKind::Text, [n](const Tag_GlobalBuffer& g) { return Text(g.Uscite[n].Messaggio); },
        KeptIf(reserve));
}

// For variant I's first four outputs, the event bits are kept while the output is not in command
// mode. The command, confirm and timed cells are kept only while it is. The on-time cell is kept
// only in command mode with Tipo nonzero. For example, output 2 with OUTRESERV 1 and Tipo 0 keeps
// Messaggio, Conferma and Tipo, but no event bits and no TempoOn.
void AddOutputI(CatalogueBuilder& b, int n, const CaptionText& group, const CaptionText& row) {
    const bool i = b.I() && n < kOutputsI;
    const auto cell = [&](int column) {
        return CatalogueBuilder::Cell{ConfigPage::Outputs, "hgOutI", n, column, i};
    };
    // reserved is the condition shared by the command-mode fields below.
    const auto reserved = [n](const Tag_GlobalBuffer& g) { return Reserved(g, n); };
    // The keys end in bit0 to bit7 and take columns 2 to 9.
    for (int k = 0; k < 8; ++k)
        // An output in command mode keeps no events.
        b.AddCell(
            Output(n) + "MaskEventiKELM_I.bit" + std::to_string(k), cell(kFirstEventI + k), group, row,
            {kEventTexts[std::size_t(k)], {}}, ValueKind::Tick,
            [n, k](const Tag_GlobalBuffer& g) { return Number(BitTest(g.Uscite[n].MaskEventiKELM_I, k)); },
            KeptIf(i, [n](const Tag_GlobalBuffer& g) { return !Reserved(g, n); }));
    // Conferma, Tipo and TempoOn follow for every model, but they are hidden and never kept
    // outside variant I's first four outputs.
    if (b.I()) {
        b.AddCell(
            Output(n) + "OUTRESERV", cell(kReservedI), group, row, {Texts::ColumnReserved, {}},
            ValueKind::Tick, [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].OUTRESERV); },
            KeptIf(i));
        // Eight characters of the command word reach the communicator; the page takes no more.
        b.AddCell(
            Output(n) + "Messaggio", cell(kCommandI), group, row, {Texts::ColumnCommand, {}}, ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.Uscite[n].Messaggio); }, KeptIf(i, reserved));
    }
    b.AddCell(
        Output(n) + "Conferma", cell(kConfirmI), group, row, {Texts::ColumnConfirm, {}},
        ValueKind::Confirmation, [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].Conferma); },
        KeptIf(i, reserved));
    b.AddCell(
        Output(n) + "Tipo", cell(kTimedI), group, row, {Texts::ColumnTimed, {}}, ValueKind::Tick,
        [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].Tipo); }, KeptIf(i, reserved));
    b.AddCell(
        Output(n) + "TempoOn", cell(kOnTimeI), group, row, {Texts::ColumnOnTime, {}}, ValueKind::Number,
        [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].TempoOn); },
        KeptIf(i, [n](const Tag_GlobalBuffer& g) { return Reserved(g, n) && g.Uscite[n].Tipo != 0; }));
}

} // namespace

// Each output adds its polarity, then variant A's cells, then variant I's, so the fields follow
// the rows in order.
void AddOutputsPage(CatalogueBuilder& b) {
    const CaptionText group{Texts::OutputsGroup, {}};
    for (int n = 0; n < int(kOutputs); ++n) {
        const CaptionText row = Numbered(Texts::OutputRow, n + 1);
        const bool shown = b.A() || n < kOutputsI;
        b.AddCell(
            Output(n) + "Polarita",
            {ConfigPage::Outputs, b.I() ? "hgOutI" : "HyperGrid2", n, kPolarityColumn, shown}, group, row,
            {Texts::ColumnPolarity, {}}, ValueKind::Polarity,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Uscite[n].Polarita); }, KeptIf(shown));
        AddOutputA(b, n, group, row);
        AddOutputI(b, n, group, row);
    }
    const bool code = b.I() || b.A11();
    // The records carry the code without the blanks around it.
    b.AddBox(
        "Opzioni.CodUscSms", ConfigPage::Outputs, "Edit1", code, group, {Texts::SmsCodeLabel, {}},
        ValueKind::Text, [](const Tag_GlobalBuffer& g) { return Text(TrimSpaces(g.Opzioni.CodUscSms)); },
        KeptIf(code));
}

void AddDigitalCommunicatorPage(CatalogueBuilder& b) {
    const bool i = b.I();
    const CaptionText centres{Texts::CentreNumbers, {}};
    // The keys are ComDig.Numero1 to Numero4, in edits edNumero1 to edNumero4; each caption is
    // just the digit, with text 0.
    for (int k = 0; k < 4; ++k)
        b.AddBox(
            "ComDig.Numero" + std::to_string(k + 1), ConfigPage::DigitalCommunicator,
            "edNumero" + std::to_string(k + 1), i, centres, {0, std::to_string(k + 1)}, ValueKind::Text,
            [k](const Tag_GlobalBuffer& g) { return Text(CentreNumber(g.ComDig, k).str()); }, KeptIf(i));
    // The events grid stands on the page without a group of its own.
    const CaptionText events;
    // Rows 0 to 8 keep an account code and rows 0 to 7 a qualifier digit; the code and the send
    // tick are kept on every row.
    for (int n = 0; n < int(kEvents); ++n) {
        const CaptionText row = EventRow(n);
        const auto cell = [&](int column) {
            return CatalogueBuilder::Cell{ConfigPage::DigitalCommunicator, "hgEventi", n, column, i};
        };
        b.AddCell(
            Event(n) + "CodiceUtente", cell(kAccountColumn), events, row, {Texts::ColumnAccount, {}},
            ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.ComDig.Eventi[n].CodiceUtente.str()); },
            KeptIf(i && n < kAccountEvents));
        // The two code columns share one band caption, told apart by " 1" and " 2".
        b.AddCell(
            Event(n) + "CodiceEvento1", cell(kQualifierColumn), events, row, {Texts::BandEventCode, " 1"},
            ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.ComDig.Eventi[n].CodiceEvento1.str()); },
            KeptIf(i && n < kInputEvents));
        b.AddCell(
            Event(n) + "CodiceEvento2", cell(kCodeColumn), events, row, {Texts::BandEventCode, " 2"},
            ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.ComDig.Eventi[n].CodiceEvento2.str()); },
            KeptIf(i));
        b.AddCell(
            Event(n) + "Invia", cell(kSendColumn), events, row, {Texts::ColumnSend, {}}, ValueKind::Tick,
            [n](const Tag_GlobalBuffer& g) { return Number(g.ComDig.Eventi[n].Invia); }, KeptIf(i));
    }
    // As with the periodic SMS, the first report's moment is sent as minutes from now.
    const CaptionText test{Texts::EventPeriodicTest, {}};
    // The date keeps only its date part and the time only its time of day, as two separate fields.
    b.AddBox("ComDig.SegDataPrimo", ConfigPage::DigitalCommunicator, "dtpSegData", i, test,
             {Texts::FirstDate, {}}, ValueKind::Date,
             [](const Tag_GlobalBuffer& g) { return Text(DatePartText(g.ComDig.SegDataPrimo)); }, {});
    b.AddBox("ComDig.SegOraPrimo", ConfigPage::DigitalCommunicator, "dtpSegOra", i, test,
             {Texts::FirstTime, {}}, ValueKind::Time,
             [](const Tag_GlobalBuffer& g) { return Text(TimePartText(g.ComDig.SegOraPrimo)); }, {});
    b.AddBox(
        "ComDig.SegIntervallo", ConfigPage::DigitalCommunicator, "edSegGiorni", i, test,
        {Texts::Interval, {}}, ValueKind::Interval,
        [](const Tag_GlobalBuffer& g) { return Number(g.ComDig.SegIntervallo); }, KeptIf(i));
}

// Inputs from the fifth on get cells that no page shows: ConfigPage::Other, no widget, row and
// column -1.
void AddOtherSettings(CatalogueBuilder& b) {
    const CaptionText none;
    // Records 5 to 7 are events of variant I's SMS page; what variant A's inputs have
    // besides is kept in the image but belongs to no event.
    for (int n = 4; n < int(kInputs); ++n) {
        // The row caption is the input label plus the one-based number, " 5" for index 4.
        const CaptionText row{Texts::InputLabel, " " + std::to_string(n + 1)};
        const std::string input = "Ingressi[" + std::to_string(n) + "].";
        // add fills in what all these cells share: no group, no place on a page, and the condition
        // left as {}.
        const auto add = [&](const char* field, int caption, ValueKind kind, FieldReader read) {
            b.AddCell(input + field, {ConfigPage::Other, "", -1, -1, false}, none, row, {caption, {}}, kind,
                      std::move(read), {});
        };
        add("Messaggio", Texts::ColumnVoiceMessage, ValueKind::OneBased,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Messaggio); });
        add("MaskTel", Texts::BandPhoneNumbers, ValueKind::Number,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].MaskTel); });
        add("SmsA", Texts::ColumnSmsActivation, ValueKind::SmsChoice,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].SmsA); });
        add("SmsR", Texts::ColumnSmsRestore, ValueKind::SmsChoice,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].SmsR); });
        add("Serv", Texts::ColumnService, ValueKind::Tick,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Serv); });
    }
    // Remote programming writes it into phone-book entry 95; an upload does not.
    b.AddBox("Opzioni.NtelChiamataADT", ConfigPage::Other, "", false, none, {Texts::AdtNumber, {}},
             ValueKind::Text, [](const Tag_GlobalBuffer& g) { return Text(g.Opzioni.NtelChiamataADT.str()); },
             {});
}
