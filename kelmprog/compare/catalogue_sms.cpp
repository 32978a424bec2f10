// The SMS page in the field catalogue: the variant A layout (texts to choose from and the
// inputs' choices) and the variant I layout (each event's own texts, the periodic SMS, the
// credit check and the priority).
#include "base/texts.h"
#include "common/text.h"
#include "compare/catalogue_builder.h"

namespace {

constexpr int kInputsA = 4;
constexpr int kRowsI = 7;
constexpr int kInputRowsI = 4;
constexpr int kServiceRowsI = 3;
constexpr int kPeriodicRow = 6;

// Variant A: the texts grid (StringGrid3) and the inputs grid (HyperGrid1) of the SMS page.
constexpr int kTextColumn = 1;
constexpr int kActivationA = 2;
constexpr int kRestoreA = 3;
constexpr int kFirstPhoneA = 4;

// Variant I: the events grid (HyperGrid2).
constexpr int kPolarityI = 1;
constexpr int kFirstNumberI = 2;
constexpr int kActivationI = 10;
constexpr int kRestoreI = 11;
constexpr int kServiceAI = 12;
constexpr int kServiceBI = 13;

std::string Input(int n) {
    return "Ingressi[" + std::to_string(n) + "].";
}

// The rows of variant I's events grid: the four inputs, then three further events.
CaptionText EventRow(int row) {
    constexpr int kEventNames[] = {Texts::SmsEvent5, Texts::SmsEvent6, Texts::PeriodicSms};
    return row < kInputRowsI ? Numbered(Texts::InputLabel, row + 1)
                             : CaptionText{kEventNames[row - kInputRowsI], {}};
}

} // namespace

void AddSmsPageA(CatalogueBuilder& b) {
    const bool sms = b.A11();
    const CaptionText texts{Texts::SmsTexts, {}};
    for (int n = 1; n < int(kSmsTexts); ++n)
        b.AddCell(
            "SmsS[" + std::to_string(n) + "].Descrizione",
            {ConfigPage::Sms, "StringGrid3", n - 1, kTextColumn, sms}, texts,
            Numbered(Texts::ColumnRowNumber, n), {Texts::SmsTexts, {}}, ValueKind::Text,
            [n](const Tag_GlobalBuffer& g) { return Text(g.SmsS[n].Descrizione); }, KeptIf(sms));
    // Entry 0 is what the inputs' lists call "none"; no page edits it.
    b.AddCell("SmsS[0].Descrizione", {ConfigPage::Sms, "", -1, -1, false}, texts, {Texts::SmsNone, {}},
              {Texts::SmsTexts, {}}, ValueKind::Text,
              [](const Tag_GlobalBuffer& g) { return Text(g.SmsS[0].Descrizione); }, {});

    const CaptionText inputs{Texts::InputsGroup, {}};
    for (int n = 0; n < kInputsA; ++n) {
        const CaptionText row = Numbered(Texts::InputLabel, n + 1);
        const auto cell = [&](int column) {
            return CatalogueBuilder::Cell{ConfigPage::Sms, "HyperGrid1", n, column, sms};
        };
        b.AddCell(
            Input(n) + "SmsA", cell(kActivationA), inputs, row, {Texts::ColumnSmsActivation, {}},
            ValueKind::SmsChoice, [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].SmsA); },
            KeptIf(sms));
        b.AddCell(
            Input(n) + "SmsR", cell(kRestoreA), inputs, row, {Texts::ColumnSmsRestore, {}},
            ValueKind::SmsChoice, [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].SmsR); },
            KeptIf(sms));
        // Variant I's SMS numbers are on its own layout of the page.
        if (b.A())
            for (int k = 0; k < 8; ++k)
                b.AddCell(
                    Input(n) + "MaskSms.bit" + std::to_string(k), cell(kFirstPhoneA + k), inputs, row,
                    {Texts::BandPhoneNumbers, " " + std::to_string(k + 1)}, ValueKind::Tick,
                    [n, k](const Tag_GlobalBuffer& g) { return Number(BitTest(g.Ingressi[n].MaskSms, k)); },
                    KeptIf(sms));
    }
}

void AddSmsPageI(CatalogueBuilder& b) {
    const bool i = b.I();
    const CaptionText inputs{Texts::InputsGroup, {}};
    for (int n = 0; n < kRowsI; ++n) {
        const CaptionText row = EventRow(n);
        const auto cell = [&](int column, bool onPage) {
            return CatalogueBuilder::Cell{ConfigPage::Sms, "HyperGrid2", n, column, onPage};
        };
        const bool input = n < kInputRowsI;
        // Variant A's four inputs have their polarity on the voice dialer page.
        if (i || !input)
            b.AddCell(
                Input(n) + "Polarita", cell(kPolarityI, i && input), inputs, row, {Texts::ColumnPolarity, {}},
                ValueKind::Polarity,
                [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].Polarita); },
                KeptIf(i && input));
        if (i || !input)
            for (int k = 0; k < 8; ++k)
                b.AddCell(
                    Input(n) + "MaskSms.bit" + std::to_string(k), cell(kFirstNumberI + k, i), inputs, row,
                    {Texts::BandPhoneNumbers, " " + std::to_string(k + 1)}, ValueKind::Tick,
                    [n, k](const Tag_GlobalBuffer& g) { return Number(BitTest(g.Ingressi[n].MaskSms, k)); },
                    KeptIf(i));
        b.AddCell(
            Input(n) + "SMSAttiv", cell(kActivationI, i), inputs, row, {Texts::ColumnSmsActivation, {}},
            ValueKind::Text, [n](const Tag_GlobalBuffer& g) { return Text(g.Ingressi[n].SMSAttiv.str()); },
            KeptIf(i));
        // The periodic SMS has no restore.
        const bool restore = n != kPeriodicRow;
        b.AddCell(
            Input(n) + "SMSRipr", cell(kRestoreI, i && restore), inputs, row, {Texts::ColumnSmsRestore, {}},
            ValueKind::Text, [n](const Tag_GlobalBuffer& g) { return Text(g.Ingressi[n].SMSRipr.str()); },
            KeptIf(i && restore));
        const bool service = n < kServiceRowsI;
        b.AddCell(
            Input(n) + "ServKELM_I_1", cell(kServiceAI, i && service), inputs, row,
            {Texts::ColumnService, " A"}, ValueKind::Tick,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].ServKELM_I_1); },
            KeptIf(i && service));
        b.AddCell(
            Input(n) + "ServKELM_I_2", cell(kServiceBI, i && service), inputs, row,
            {Texts::ColumnService, " B"}, ValueKind::Tick,
            [n](const Tag_GlobalBuffer& g) { return Number(g.Ingressi[n].ServKELM_I_2); },
            KeptIf(i && service));
    }

    // The first periodic SMS goes to the communicator as minutes from the moment of the
    // upload, and comes back from the controller's own count: its moment is never kept.
    const CaptionText periodic{Texts::PeriodicSms, {}};
    b.AddBox("Opzioni.SMSDataPrimo", ConfigPage::Sms, "dtpSmsData", i, periodic, {Texts::FirstDate, {}},
             ValueKind::Date,
             [](const Tag_GlobalBuffer& g) { return Text(DatePartText(g.Opzioni.SMSDataPrimo)); }, {});
    b.AddBox("Opzioni.SMSOraPrimo", ConfigPage::Sms, "dtpSmsOra", i, periodic, {Texts::FirstTime, {}},
             ValueKind::Time,
             [](const Tag_GlobalBuffer& g) { return Text(TimePartText(g.Opzioni.SMSOraPrimo)); }, {});
    b.AddBox(
        "Opzioni.SMSIntervallo", ConfigPage::Sms, "edSmsGiorni", i, periodic, {Texts::Interval, {}},
        ValueKind::Interval, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.SMSIntervallo); },
        KeptIf(i));

    const CaptionText credit{Texts::CreditCheck, {}};
    b.AddBox(
        "Opzioni.ControlloCreditoAttivo", ConfigPage::Sms, "cbCredito", i, credit, {Texts::CreditCheckOn, {}},
        ValueKind::Tick, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.ControlloCreditoAttivo); },
        KeptIf(i));
    // The records carry the interval only while the check is on (0 stands for off).
    b.AddBox(
        "Opzioni.ControlloCredito", ConfigPage::Sms, "edCredito", i, credit, {Texts::CreditInterval, {}},
        ValueKind::Number, [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.ControlloCredito); },
        KeptIf(i, [](const Tag_GlobalBuffer& g) { return g.Opzioni.ControlloCreditoAttivo != 0; }));
    b.AddBox(
        "Opzioni.Priorita", ConfigPage::Sms, "rbPriorita1", i, {Texts::PriorityGroup, {}},
        {Texts::PriorityGroup, {}}, ValueKind::Priority,
        [](const Tag_GlobalBuffer& g) { return Number(g.Opzioni.Priorita); }, KeptIf(i));
}
