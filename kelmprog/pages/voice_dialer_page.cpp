/*
 * Backs the voice dialer page with two grids and two options. MessagesGrid copies the eight
 * message names out of the image on Load and back on Store. VoiceInputsGrid offers those same live
 * names as the choices of each input's message column. VoiceDialerPage::Load fills the names, the
 * voice mode and the recall option from the image's options, and Store writes them back, so edits
 * stay in the page objects until Store.
 */
#include "pages/voice_dialer_page.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "config/image_state.h"
#include "pages/key_rules.h"
#include "pages/sms_rules_a.h"

// ---- Messages ----

void MessagesGrid::Load() {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_names[i] = m_ws.Image.Messaggi[i].Descrizione;
}

void MessagesGrid::Store() {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_ws.Image.Messaggi[i].Descrizione = m_names[i];
}

std::vector<GridColumn> MessagesGrid::Columns() const {
    return {{m_ws.ShownText(Texts::ColumnRowNumber), 28}, {m_ws.ShownText(Texts::ColumnDescription), 121, true}};
}

GridCell MessagesGrid::Cell(int row, int column) const {
    GridCell cell;
    if (column == kNumber) {
        cell.Text = std::to_string(row + 1);
    } else {
        cell.Kind = CellKind::Text;
        cell.Text = m_names[std::size_t(row)];
        cell.Editable = true;
    }
    return cell;
}

bool MessagesGrid::AcceptsKey(int, int column, std::string_view text, char key) const {
    return column == kName && KeyAccepted(KeyRules::MessageName, text, key);
}

bool MessagesGrid::SetText(int row, int column, const std::string& text) {
    // Returns false both for a rejected cell and for text equal to the current name, so true means
    // the name really changed.
    if (column != kName || row < 0 || row >= kRows || m_names[std::size_t(row)] == text)
        return false;
    m_names[std::size_t(row)] = text;
    return true;
}

// ---- Inputs ----

VoiceInputsGrid::VoiceInputsGrid(ImageState& ws, const MessagesGrid& messages)
    : InputsGridA(ws, {&Tag_Ingresso::MaskTel, 1, 36, 20, 40, 75, 75, true}), m_messages(messages) {}

std::vector<GridColumn> VoiceInputsGrid::ChoiceColumns() const {
    GridColumn column{m_ws.ShownText(Texts::ColumnVoiceMessage), 80, true};
    // WidestItem ends as the longest name counted in UTF-8 bytes, the first of equal lengths.
    for (const std::string& name : ChoiceItems())
        if (name.size() > column.WidestItem.size())
            column.WidestItem = name;
    return {column};
}

std::vector<std::string> VoiceInputsGrid::ChoiceItems() const {
    std::vector<std::string> items;
    // The names are read from m_messages on each call and converted from CP1252 to UTF-8, so a
    // name just typed in the messages grid shows in the drop-down at once.
    for (const std::string& name : m_messages.Names())
        items.push_back(Cp1252ToUtf8(name));
    return items;
}

std::uint8_t& VoiceInputsGrid::ChoiceField(Tag_Ingresso& input, int) const {
    // The choice column index is ignored: any choice column of this grid edits the input's
    // Messaggio.
    return input.Messaggio;
}

bool VoiceInputsGrid::ChoiceLocked(int row) const {
    return VoiceChoiceLocked(m_ws.Image, row);
}

// ---- The page ----

bool VoiceDialerPage::Enabled() const {
    return !m_ws.IsVariantI();
}

void VoiceDialerPage::Load() {
    // The gateway rule is applied only when the page takes input.
    if (Enabled())
        ApplyGatewayRule(m_ws);
    m_messages.Load();
    const Tag_Opzioni& o = m_ws.Image.Opzioni;
    // VoceInLinea overrides the other two flags: with Squillo and VoceInLinea both set the mode is
    // OnAnswer, and with no flag set it is OnAnswer as well.
    Mode = o.Squillo && !o.VoceInLinea     ? VoiceMode::AfterRing
           : o.Selezione && !o.VoceInLinea ? VoiceMode::AfterDial
                                           : VoiceMode::OnAnswer;
    Recall = o.Richiama != 0;
}

void VoiceDialerPage::Store() {
    m_messages.Store();
    Tag_Opzioni& o = m_ws.Image.Opzioni;
    // Exactly one of the three flags is set, so a Load after Store reads back the same mode.
    o.VoceInLinea = Mode == VoiceMode::OnAnswer;
    o.Squillo = Mode == VoiceMode::AfterRing;
    o.Selezione = Mode == VoiceMode::AfterDial;
    o.Richiama = Recall ? 1 : 0;
}
