/*
 * Backs the digital communicator page and its Contact ID events grid with plain data, apart from
 * the widgets. EventsGrid copies account and event codes from the image into m_codes in Load,
 * keeps coupled rows equal while editing through SetText and CoupledRows, and writes every row
 * back in Store. The send ticks bypass m_codes and flip in the image at Click.
 * DigitalCommunicatorPage loads and stores the four centre numbers, the grid and the periodic test
 * schedule together, splitting the interval into day, hour and minute boxes and joining it again.
 */
#include "pages/digital_communicator_page.h"

#include "base/texts.h"
#include "common/text.h"
#include "config/image.h"
#include "config/image_state.h"
#include "pages/key_rules.h"
#include "pages/periodic_start.h"
#include "pages/sms_page_i.h"

namespace {

using Grid = EventsGrid;

// The names of rows 8..13 in order, indexed by row minus kInputRows, so six entries.
constexpr int kFixedNames[] = {Texts::EventLineFault,      Texts::EventLineRestore,  Texts::EventLowBattery,
                               Texts::EventBatteryRestore, Texts::EventPeriodicTest, Texts::EventOther};
constexpr std::size_t kAccountLength = 4;

bool ValidRow(int row) {
    return row >= 0 && row < Grid::kRows;
}

// Columns 1..3, exactly the three codes that m_codes holds for each row.
bool CodeColumn(int column) {
    return column >= Grid::kAccount && column <= Grid::kCode;
}

// Events 9..14 carry a fixed qualifier digit.
bool QualifierFixed(int row) {
    // 0-based rows 8..13.
    return row >= Grid::kInputRows;
}

const KeyRule& CodeRule(int column) {
    switch (column) {
    case Grid::kAccount:
        return KeyRules::AccountCode;
    case Grid::kQualifier:
        return KeyRules::EventQualifier;
    default:
        return KeyRules::EventCode;
    }
}

// Delete works in the first row of each input's pair only, never in events 8..14.
bool DeleteRefused(int row) {
    // Example: rows 1, 3 and 5 are refused as second rows of a pair, and row 7 is refused as 7 >=
    // 7; rows 0, 2, 4 and 6 accept Delete.
    return row % 2 == 1 || row >= Grid::kInputRows - 1;
}

} // namespace

std::string StoredUserCode(std::string_view typed) {
    // Example: typed "A1" is stored as "00A1"; typed "0" pads to "0000" and is stored empty.
    const std::string code = PadLeft(typed, kAccountLength, '0').substr(0, kAccountLength);
    return code == "0000" ? std::string() : code;
}

// ---- The events grid ----

std::vector<int> EventsGrid::CoupledRows(int row, int column) {
    // A row outside the grid, or a column without codes, couples with nothing but itself.
    if (!ValidRow(row) || !CodeColumn(column))
        return {row};
    // The account code of rows 8..13 is one shared value, whichever of them is edited.
    if (column == kAccount && row >= kInputRows) {
        std::vector<int> rows;
        for (int r = kInputRows; r < kRows; ++r)
            rows.push_back(r);
        return rows;
    }
    // Rows 12 and 13 keep their own qualifier and code.
    if (row >= kTestReportRow)
        return {row};
    // Example: row 9 in kCode gives {8, 9}; row 5 in kAccount gives {4, 5}.
    const int first = row - row % 2;
    return {first, first + 1};
}

void EventsGrid::Load() {
    const auto& events = m_ws.Image.ComDig.Eventi;
    for (int row = 0; row < kRows; ++row) {
        // A group shows what its first event holds.
        const int source = row < kInputRows ? row - row % 2 : row;
        // Example: row 5 reads event 4 for all three codes; row 10 reads its codes from event 10
        // and its account code from event 8.
        const int accountSource = row < kInputRows ? source : kInputRows;
        const Tag_Evento& e = events[std::size_t(source)];
        Code(row, kAccount) = events[std::size_t(accountSource)].CodiceUtente.str();
        Code(row, kQualifier) = e.CodiceEvento1.str();
        Code(row, kCode) = e.CodiceEvento2.str();
    }
}

void EventsGrid::Store() {
    auto& events = m_ws.Image.ComDig.Eventi;
    for (int row = 0; row < kRows; ++row) {
        Tag_Evento& e = events[std::size_t(row)];
        // Every row is written, partners included, so coupled rows reach the image equal. Only the
        // account code passes through StoredUserCode.
        e.CodiceUtente = StoredUserCode(Code(row, kAccount));
        e.CodiceEvento1 = Code(row, kQualifier);
        e.CodiceEvento2 = Code(row, kCode);
    }
}

std::vector<GridColumn> EventsGrid::Columns() const {
    return {{m_ws.ShownText(Texts::ColumnEvent), 200, true},
            {m_ws.ShownText(Texts::ColumnAccount), 64},
            UncaptionedColumn(m_ws.ShownText(Texts::ColumnEventQualifier), 16),
            UncaptionedColumn(m_ws.ShownText(Texts::ColumnEventNumber), 64),
            {m_ws.ShownText(Texts::ColumnSend), 64}};
}

std::vector<GridBand> EventsGrid::Bands() const {
    return {{kQualifier, kCode, m_ws.ShownText(Texts::BandEventCode)}};
}

GridCell EventsGrid::Cell(int row, int column) const {
    GridCell cell;
    switch (column) {
    case kEvent:
        if (row < kInputRows)
            cell.Text =
                m_ws.ShownText(row % 2 == 0 ? Texts::EventInputActivation : Texts::EventInputRestore) + " " +
                std::to_string(row / 2 + 1);
        else
            cell.Text = m_ws.ShownText(kFixedNames[row - kInputRows]);
        return cell;
    case kSend:
        cell.Kind = CellKind::Tick;
        cell.Checked = m_ws.Image.ComDig.Eventi[std::size_t(row)].Invia != 0;
        return cell;
    default:
        cell.Kind = CellKind::Text;
        cell.Text = Code(row, column);
        // The qualifier of rows 8..13 is shown but cannot be edited.
        cell.Editable = !(column == kQualifier && QualifierFixed(row));
        return cell;
    }
}

std::string EventsGrid::Hint(int, int column) const {
    switch (column) {
    case kAccount:
        return m_ws.ShownText(Texts::HintAccountCode);
    case kQualifier:
    case kCode:
        return m_ws.ShownText(Texts::HintEventCode);
    case kSend:
        return m_ws.ShownText(Texts::HintEventSend);
    default:
        return {};
    }
}

bool EventsGrid::Click(int row, int column) {
    if (!ValidRow(row) || column != kSend)
        return false;
    // A service input reports nothing to the receiving centre.
    if (row < kInputRows && HasServiceI(m_ws.Image, row / 2))
        return false;
    std::uint8_t& send = m_ws.Image.ComDig.Eventi[std::size_t(row)].Invia;
    // Any stored value other than 1 becomes 1.
    send = send == 1 ? 0 : 1;
    return true;
}

bool EventsGrid::AcceptsKey(int row, int column, std::string_view text, char key) const {
    if (!ValidRow(row) || !CodeColumn(column) || (column == kQualifier && QualifierFixed(row)))
        return false;
    // Delete is decided by the row alone, before the column's key rule is consulted.
    if (key == kKeyDelete)
        return !DeleteRefused(row);
    return KeyAccepted(CodeRule(column), text, key);
}

bool EventsGrid::SetText(int row, int column, const std::string& text) {
    // Unchanged text reports no change, and no partner row is touched.
    if (!ValidRow(row) || !CodeColumn(column) || Code(row, column) == text)
        return false;
    for (const int partner : CoupledRows(row, column))
        Code(partner, column) = text;
    return true;
}

// ---- The page ----

void DigitalCommunicatorPage::Load() {
    const Tag_ComDig& c = m_ws.Image.ComDig;
    for (int i = 0; i < 4; ++i)
        Numbers[std::size_t(i)] = CentreNumber(c, i).str();
    m_grid.Load();
    FirstDate = c.SegDataPrimo;
    FirstTime = c.SegOraPrimo;
    const IntervalBoxes interval = SplitInterval(c.SegIntervallo);
    Days = std::to_string(interval.Days);
    Hours = std::to_string(interval.Hours);
    Minutes = std::to_string(interval.Minutes);
}

void DigitalCommunicatorPage::Store() {
    Tag_ComDig& c = m_ws.Image.ComDig;
    for (int i = 0; i < 4; ++i)
        CentreNumber(c, i) = Numbers[std::size_t(i)];
    m_grid.Store();
    c.SegDataPrimo = FirstDate;
    c.SegOraPrimo = FirstTime;
    c.SegIntervallo = JoinInterval(Days, Hours, Minutes);
}

void DigitalCommunicatorPage::DefaultCodes() {
    DefaultEventCodes(m_ws.Image);
    // Load refills every field from the image, so typed numbers, codes and schedule values that
    // were not yet stored are lost.
    Load();
}

bool DigitalCommunicatorPage::TestReportEnabled() const {
    // Read from the image, so the result follows a click on row 12's tick at once.
    return m_ws.Image.ComDig.Eventi[std::size_t(EventsGrid::kTestReportRow)].Invia != 0;
}

bool DigitalCommunicatorPage::NumberAcceptsKey(std::string_view text, char key) {
    return KeyAccepted(KeyRules::CentreNumber, text, key);
}
