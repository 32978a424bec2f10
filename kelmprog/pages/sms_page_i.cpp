/*
 * Backs the variant I SMS page: the events grid, the service legend and the page's periodic SMS,
 * credit and priority values, all over one ImageState image. The events grid copies each row's
 * activation and restore texts out of the image on Load. It edits them in its own arrays and
 * writes them back trimmed and cut to the key rule's length on Store, while number, polarity and
 * service ticks change the image at the click. ClickServiceI and HasServiceI tie the service ticks
 * to the rest: a row with a service use has its number ticks and texts cleared and locked.
 * SmsPageI::Load and Store run the grid's own Load and Store first, so the grid and the options
 * move together.
 */
#include "pages/sms_page_i.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "common/text.h"
#include "config/image_state.h"
#include "config/page_helpers.h"
#include "pages/key_rules.h"
#include "pages/output_rules.h"
#include "pages/periodic_start.h"

#include <algorithm>

namespace {

using Grid = SmsEventsGridI;

// The legend of the service uses, column "A" then "B", inputs 1..3.
constexpr int kServiceTexts[Grid::kServiceRows][2] = {
    {Texts::ServiceInput1A, Texts::ServiceInput1B},
    {Texts::ServiceInput2A, Texts::ServiceInput2B},
    {Texts::ServiceInput3A, Texts::ServiceInput3B},
};
// Names of grid rows 4..6, the rows after the inputs, indexed by row minus kInputRows; the last is
// the periodic row 6.
constexpr int kEventNames[] = {Texts::SmsEvent5, Texts::SmsEvent6, Texts::PeriodicSms};

bool ValidRow(int row) {
    return row >= 0 && row < Grid::kRows;
}

// Trims the blanks, then keeps at most the rule's MaxLength characters; substr on a shorter text
// keeps it whole, so an empty text stays empty.
std::string CutText(const std::string& text) {
    return TrimSpaces(text).substr(0, KeyRules::SmsTextI.MaxLength);
}

} // namespace

// The grid's clicks set these flags only for rows 0..2, yet the grid asks about any row 0..6; the
// answer comes from the two flags alone.
bool HasServiceI(const Tag_GlobalBuffer& image, int input) {
    const Tag_Ingresso& in = image.Ingressi[std::size_t(input)];
    return in.ServKELM_I_1 || in.ServKELM_I_2;
}

bool ClickServiceI(Tag_GlobalBuffer& image, int input, bool serviceB) {
    Tag_Ingresso& in = image.Ingressi[std::size_t(input)];
    // A reference to the chosen flag, so one toggle serves both columns.
    std::uint8_t& flag = serviceB ? in.ServKELM_I_2 : in.ServKELM_I_1;
    flag = flag ? 0 : 1;
    // Only setting B pulls in the other settings; clearing B leaves A and the polarity as they
    // are. Example: input 2 with both flags clear and B clicked gives B=1, A=1, Polarita=0, and
    // then the clearing below runs.
    if (serviceB && flag) {
        if (input == 0)
            in.ServKELM_I_1 = 1;
        if (input == 2) {
            in.ServKELM_I_1 = 1;
            in.Polarita = 0;
        }
    }
    // When the click left both flags off, nothing is cleared, and false tells the grid to keep its
    // texts.
    if (!HasServiceI(image, input))
        return false;
    in.MaskSms = 0;
    in.SMSAttiv = "";
    in.SMSRipr = "";
    // Each input owns two Contact ID events, at 2*input and 2*input+1; input 2 clears events 4 and
    // 5.
    image.ComDig.Eventi[std::size_t(2 * input)].Invia = 0;
    image.ComDig.Eventi[std::size_t(2 * input + 1)].Invia = 0;
    return true;
}

// ---- The events grid ----

void SmsEventsGridI::Load() {
    // Each row's texts become plain strings that the grid edits until Store.
    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
        m_activation[i] = m_ws.Image.Ingressi[i].SMSAttiv.str();
        m_restore[i] = m_ws.Image.Ingressi[i].SMSRipr.str();
    }
}

void SmsEventsGridI::Store() {
    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
        // Rows with a service use hold empty texts here, since the service click cleared them.
        m_ws.Image.Ingressi[i].SMSAttiv = CutText(m_activation[i]);
        m_ws.Image.Ingressi[i].SMSRipr = CutText(m_restore[i]);
    }
}

std::vector<GridColumn> SmsEventsGridI::Columns() const {
    // Fourteen columns in the Column enum's order: name, polarity, the eight phone numbers
    // captioned 1..8, the two texts, then service A and B. Cell and Click switch on these indexes,
    // so the order must match the enum.
    std::vector<GridColumn> columns = {UncaptionedColumn(m_ws.ShownText(Texts::ColumnInputOrEvent), 120),
                                       {m_ws.ShownText(Texts::ColumnPolarity), 53}};
    for (int k = 1; k <= 8; ++k)
        columns.push_back({std::to_string(k), 21});
    columns.push_back({m_ws.ShownText(Texts::ColumnSmsActivation), 188, true});
    columns.push_back({m_ws.ShownText(Texts::ColumnSmsRestore), 188, true});
    columns.push_back({"A", 21});
    columns.push_back({"B", 21});
    return columns;
}

std::vector<GridBand> SmsEventsGridI::Bands() const {
    // Header bands over columns 2..9, 10..11 and 12..13.
    return {{kFirstNumber, kLastNumber, m_ws.ShownText(Texts::BandPhoneNumbers)},
            {kActivation, kRestore, m_ws.ShownText(Texts::SmsTexts)},
            {kServiceA, kServiceB, m_ws.ShownText(Texts::ColumnService)}};
}

bool SmsEventsGridI::TextCellShown(int row, int column) const {
    // The activation text exists on every row; the periodic row has no restore text.
    return column == kActivation || (column == kRestore && row != kPeriodicRow);
}

GridCell SmsEventsGridI::Cell(int row, int column) const {
    const Tag_Ingresso& in = m_ws.Image.Ingressi[std::size_t(row)];
    switch (column) {
    case kName: {
        GridCell cell;
        // Rows 0..3 are the numbered inputs 1..4; rows 4..6 take their names from kEventNames,
        // e.g. row 6 gives index 2, the periodic SMS.
        cell.Text = row < kInputRows ? m_ws.ShownText(Texts::InputLabel) + " " + std::to_string(row + 1)
                                     : m_ws.ShownText(kEventNames[row - kInputRows]);
        return cell;
    }
    case kPolarity: {
        GridCell cell;
        cell.Kind = CellKind::Polarity;
        cell.Polarity = in.Polarita ? 1 : 0;
        // The event rows after the inputs have no polarity, so their cell is grey.
        cell.Grey = row >= kInputRows;
        return cell;
    }
    case kActivation:
    case kRestore: {
        GridCell cell;
        cell.Kind = CellKind::Text;
        if (!TextCellShown(row, column)) {
            cell.Grey = true;
            return cell;
        }
        cell.Text = column == kActivation ? m_activation[std::size_t(row)] : m_restore[std::size_t(row)];
        // A service input's texts were cleared at the click and stay read only.
        cell.Editable = !HasServiceI(m_ws.Image, row);
        return cell;
    }
    case kServiceA:
        // Rows 3..6 have no service use; the second argument marks them.
        return TickCell(in.ServKELM_I_1, row >= kServiceRows);
    case kServiceB:
        return TickCell(in.ServKELM_I_2, row >= kServiceRows);
    default:
        // Number columns 2..9 read bits 0..7 of MaskSms: column 5 reads bit 3, phone number 4.
        return TickCell((in.MaskSms >> (column - kFirstNumber)) & 1u);
    }
}

std::string SmsEventsGridI::Hint(int row, int column) const {
    // Rows outside 0..6 have no hint.
    if (!ValidRow(row))
        return {};
    switch (column) {
    case kPolarity:
        return row < kInputRows ? m_ws.ShownText(Texts::HintEventPolarity) : std::string();
    case kActivation:
    case kRestore: {
        // The cell's whole text as the tool tip: the column is too narrow for most.
        const std::string hint = m_ws.ShownText(column == kActivation ? Texts::HintEventActivationText
                                                                      : Texts::HintEventRestoreText);
        // The hint text is looked up first, but a hidden cell still returns nothing.
        if (!TextCellShown(row, column))
            return {};
        const std::string& text =
            column == kActivation ? m_activation[std::size_t(row)] : m_restore[std::size_t(row)];
        if (text.empty())
            return hint;
        // "|" ends a hint's short part; a bar typed in the text shows as a broken bar.
        std::string shown;
        for (const char c : text)
            shown += c == '|' ? std::string("\xA6") : std::string(1, c);
        // The text is held as CP1252 bytes, so the replacement byte is converted along with the
        // rest.
        return Cp1252ToUtf8(shown) + "|" + hint;
    }
    case kServiceA:
    case kServiceB:
        if (row >= kServiceRows)
            return {};
        // The legend text of the input's A or B use, followed by the shared service hint.
        return m_ws.ShownText(kServiceTexts[row][column - kServiceA]) + "|" +
               m_ws.ShownText(Texts::HintEventService);
    default:
        if (column >= kFirstNumber && column <= kLastNumber) {
            // The hint names the phone number entry that the column ticks, with its description
            // and its number.
            const Tag_NumeroTelefonico& entry =
                m_ws.Image.NumeriTelefonici[std::size_t(column - kFirstNumber)];
            return m_ws.ShownText(Texts::HintEventSmsTo) + "  -  " +
                   Cp1252ToUtf8(entry.Descrizione + "[" + entry.Numero + "]");
        }
        return {};
    }
}

bool SmsEventsGridI::Click(int row, int column) {
    if (!ValidRow(row))
        return false;
    Tag_Ingresso& in = m_ws.Image.Ingressi[std::size_t(row)];
    // Only the four input rows have a polarity to toggle; the event rows refuse the click.
    if (column == kPolarity) {
        // Service "B" of input 3 works on an active-low input only.
        if (row >= kInputRows || (row == 2 && in.ServKELM_I_2))
            return false;
        TogglePolarity(in.Polarita);
        return true;
    }
    if (column >= kFirstNumber && column <= kLastNumber) {
        // A service input's numbers were cleared and stay so.
        if (HasServiceI(m_ws.Image, row))
            return false;
        // XOR flips one bit: column 2 toggles bit 0, phone number 1.
        in.MaskSms ^= std::uint8_t(1u << (column - kFirstNumber));
        return true;
    }
    if ((column == kServiceA || column == kServiceB) && row < kServiceRows) {
        // The grid's own copies of the texts are cleared too; otherwise Store would write the old
        // texts back.
        if (ClickServiceI(m_ws.Image, row, column == kServiceB)) {
            m_activation[std::size_t(row)].clear();
            m_restore[std::size_t(row)].clear();
        }
        // True even when no clearing ran, since a service flag still changed.
        return true;
    }
    return false;
}

bool SmsEventsGridI::AcceptsKey(int row, int column, std::string_view text, char key) const {
    // Typing is refused on a hidden cell and on a service input, whose texts stay empty.
    if (!ValidRow(row) || !TextCellShown(row, column) || HasServiceI(m_ws.Image, row))
        return false;
    return KeyAccepted(KeyRules::SmsTextI, text, key);
}

bool SmsEventsGridI::SetText(int row, int column, const std::string& text) {
    if (!ValidRow(row) || !TextCellShown(row, column))
        return false;
    std::string& cell = column == kActivation ? m_activation[std::size_t(row)] : m_restore[std::size_t(row)];
    // An unchanged text reports no change.
    if (cell == text)
        return false;
    cell = text;
    return true;
}

// ---- The legend ----

std::vector<GridColumn> ServiceLegendGrid::Columns() const {
    return {UncaptionedColumn(m_ws.ShownText(Texts::InputLabel), 75),
            UncaptionedColumn(m_ws.ShownText(Texts::ColumnService), 47),
            {m_ws.ShownText(Texts::ColumnDescription), 221, true}};
}

// Six rows, two per input: row r is input r/2+1, with use A on even r and B on odd r. For example,
// row 3 shows B of input 2 from kServiceTexts[1][1]. The input name appears only on the even row
// of each pair.
GridCell ServiceLegendGrid::Cell(int row, int column) const {
    GridCell cell;
    if (column == 0 && row % 2 == 0)
        cell.Text = m_ws.ShownText(Texts::InputLabel) + " " + std::to_string(row / 2 + 1);
    else if (column == 1)
        cell.Text = row % 2 == 0 ? "A" : "B";
    else if (column == 2)
        cell.Text = m_ws.ShownText(kServiceTexts[row / 2][row % 2]);
    return cell;
}

// ---- The page ----

void SmsPageI::Load() {
    const Tag_Opzioni& o = m_ws.Image.Opzioni;
    m_grid.Load();
    FirstDate = o.SMSDataPrimo;
    FirstTime = o.SMSOraPrimo;
    // The stored interval is split into days, hours and minutes for three text boxes; JoinInterval
    // in Store joins them back.
    const IntervalBoxes interval = SplitInterval(o.SMSIntervallo);
    Days = std::to_string(interval.Days);
    Hours = std::to_string(interval.Hours);
    Minutes = std::to_string(interval.Minutes);
    CreditCheck = o.ControlloCreditoAttivo != 0;
    // An unchecked credit check shows an empty box rather than the stored value.
    Credit = CreditCheck ? std::to_string(o.ControlloCredito) : std::string();
    HighPriority = o.Priorita != 0;
}

void SmsPageI::Store() {
    Tag_Opzioni& o = m_ws.Image.Opzioni;
    // The grid's texts go back first, then the options.
    m_grid.Store();
    o.SMSDataPrimo = FirstDate;
    o.SMSOraPrimo = FirstTime;
    o.SMSIntervallo = JoinInterval(Days, Hours, Minutes);
    o.ControlloCreditoAttivo = CreditCheck ? 1 : 0;
    // With the check off, the stored interval is 0.
    o.ControlloCredito = CreditCheck ? std::uint8_t(ParseIntClamped(Credit, 1, 1, 255)) : 0;
    o.Priorita = HighPriority ? 1 : 0;
}

bool SmsPageI::PeriodicGroupEnabled() const {
    // Reads the grid's working copy, so the group follows the periodic text as soon as SetText
    // changes it, before any Store.
    return !m_grid.ActivationText(SmsEventsGridI::kPeriodicRow).empty();
}

bool SmsPageI::FirstDateLocked() const {
    // Index 0 is input 1.
    return PeriodicGroupEnabled() && HasServiceI(m_ws.Image, 0);
}
