/*
 * Builds the variant A inputs grid from the image, and applies its clicks and drop-down choices
 * straight to the image. Column positions depend on the Design: number and polarity come first,
 * then the subclass's choice columns, then eight phone ticks, service, GSM line and call switch.
 * Every index past the choices is therefore computed through FirstPhone and its neighbours.
 * Subclasses supply the drop-down items, fields and lock. The shared input rules come from
 * ApplyServiceRule, ClickGateway, ClickCallSwitch, PhoneTicksLocked and GatewayOrSwitch.
 */
#include "pages/inputs_grid_a.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "common/text.h"
#include "config/image_state.h"
#include "pages/sms_rules_a.h"

namespace {

// 0-based row of input 4, the only row whose GSM line and call-switch ticks work.
constexpr int kInput4 = 3;

} // namespace

std::vector<GridColumn> InputsGridA::Columns() const {
    std::vector<GridColumn> columns = {{m_ws.ShownText(Texts::ColumnRowNumber), 21},
                                       {m_ws.ShownText(Texts::ColumnPolarity), 50}};
    for (GridColumn& choice : ChoiceColumns())
        columns.push_back(std::move(choice));
    // The phone headers are the digits 1 to 8.
    for (int k = 1; k <= kPhoneTicks; ++k)
        columns.push_back({std::to_string(k), m_design.PhoneWidth});
    columns.push_back({m_ws.ShownText(Texts::ColumnService), m_design.ServiceWidth});
    columns.push_back({m_ws.ShownText(Texts::ColumnUseGsmLine), m_design.GatewayWidth});
    columns.push_back({m_ws.ShownText(Texts::ColumnCallSwitch), m_design.SwitchWidth});
    return columns;
}

std::vector<GridBand> InputsGridA::Bands() const {
    std::vector<GridBand> bands = ChoiceBands();
    bands.push_back({FirstPhone(), LastPhone(), m_ws.ShownText(Texts::BandPhoneNumbers)});
    // The second band spans only the GSM line and call-switch columns.
    bands.push_back({GatewayColumn(), SwitchColumn(), m_ws.ShownText(Texts::BandInput4Options)});
    return bands;
}

GridCell InputsGridA::Cell(int row, int column) const {
    const Tag_Ingresso& in = m_ws.Image.Ingressi[std::size_t(row)];
    const Tag_Opzioni& o = m_ws.Image.Opzioni;
    GridCell cell;
    if (column == kNumber) {
        cell.Text = std::to_string(row + 1);
    } else if (column == kPolarity) {
        cell.Kind = CellKind::Polarity;
        cell.Polarity = in.Polarita ? 1 : 0;
    } else if (IsChoice(column)) {
        const std::vector<std::string> items = ChoiceItems();
        cell.Kind = CellKind::Choice;
        const int shown =
            ShownChoice(ChoiceField(m_ws.Image.Ingressi[std::size_t(row)], column - kFirstChoice), items);
        // With no items the cell is blank instead of indexing an empty list.
        cell.Text = items.empty() ? std::string() : items[std::size_t(shown)];
        cell.Editable = !ChoiceLocked(row);
    } else if (IsPhone(column)) {
        const int bit = column - FirstPhone();
        bool grey = GatewayOrSwitch(m_ws.Image, row);
        // Phone ticks grey while the GSM line or call switch affects this row, except bit 0 when
        // the design shows the first number on switch and the GSM line is off.
        if (grey && bit == 0 && m_design.FirstNumberShownOnSwitch && !o.UsaGsm)
            grey = false;
        cell = TickCell(BitTest(in.*m_design.PhoneMask, bit), grey);
    } else if (column == ServiceColumn()) {
        cell = TickCell(in.Serv);
    } else if (column == GatewayColumn()) {
        // These two flags are global options, so every row shows the same value, greyed on all
        // rows but input 4.
        cell = TickCell(o.UsaGsm, row != kInput4);
    } else if (column == SwitchColumn()) {
        cell = TickCell(o.CommutaChiama, row != kInput4);
    }
    return cell;
}

std::string InputsGridA::HeaderNote(int column) const {
    if (!IsPhone(column))
        return {};
    const Tag_NumeroTelefonico& entry = m_ws.Image.NumeriTelefonici[std::size_t(column - FirstPhone())];
    // The phone book's description and number are CP1252 and are shown as UTF-8, e.g. "Home[123]".
    return Cp1252ToUtf8(entry.Descrizione + "[" + entry.Numero + "]");
}

bool InputsGridA::Click(int row, int column) {
    if (row < 0 || row >= kRows)
        return false;
    Tag_Ingresso& in = m_ws.Image.Ingressi[std::size_t(row)];
    if (column == GatewayColumn())
        return row == kInput4 && ClickGateway(m_ws);
    if (column == SwitchColumn())
        return row == kInput4 && ClickCallSwitch(m_ws);
    if (column == ServiceColumn()) {
        // The whole image is copied and compared afterwards, so true means the service rule
        // changed something anywhere, not only this row's tick.
        const Tag_GlobalBuffer before = m_ws.Image;
        ApplyServiceRule(m_ws, row);
        return !(m_ws.Image == before);
    }
    if (IsPhone(column)) {
        if (PhoneTicksLocked(m_ws.Image, row))
            return false;
        std::uint8_t& mask = in.*m_design.PhoneMask;
        const int bit = column - FirstPhone();
        // Only the clicked bit flips; the other seven numbers keep theirs.
        mask = BitTest(mask, bit) ? BitClear(mask, bit) : BitSet(mask, bit);
        return true;
    }
    if (column == kPolarity) {
        in.Polarita = in.Polarita ? 0 : 1;
        return true;
    }
    return false;
}

std::vector<std::string> InputsGridA::Choices(int row, int column) const {
    if (row < 0 || row >= kRows || !IsChoice(column))
        return {};
    return ChoiceItems();
}

bool InputsGridA::Choose(int row, int column, int index) {
    if (row < 0 || row >= kRows || !IsChoice(column) || ChoiceLocked(row))
        return false;
    const std::vector<std::string> items = ChoiceItems();
    const int stored = StoredChoice(index, items);
    std::uint8_t& field = ChoiceField(m_ws.Image.Ingressi[std::size_t(row)], column - kFirstChoice);
    // Leaving a drop-down on the item it showed is no choice: a stored index the list has
    // no item for stays as it is.
    if (stored < 0 || stored == ShownChoice(field, items))
        return false;
    field = std::uint8_t(stored);
    return true;
}
