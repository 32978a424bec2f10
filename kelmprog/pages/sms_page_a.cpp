/*
 * Backs the variant A SMS page: eight texts buffered from image records 1 to 8 (record 0 is left
 * alone), and an inputs grid whose two choice columns pick activation and restore texts. Pasted
 * text is cut at SetText, and Store cuts and trims again.
 */
#include "pages/sms_page_a.h"

#include "base/texts.h"
#include "common/text.h"
#include "config/image_state.h"
#include "pages/key_rules.h"
#include "pages/sms_rules_a.h"

// ---- SMS texts ----

void SmsTextsGridA::Load() {
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        m_texts[i] = m_ws.Image.SmsS[i + 1].Descrizione;
}

void SmsTextsGridA::Store() {
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        m_ws.Image.SmsS[i + 1].Descrizione = TrimSpaces(std::string_view(m_texts[i]).substr(0, kMaxLength));
}

std::vector<GridColumn> SmsTextsGridA::Columns() const {
    return {{m_ws.ShownText(::Texts::ColumnRowNumber), 24}, {m_ws.ShownText(::Texts::SmsTexts), 525, true}};
}

GridCell SmsTextsGridA::Cell(int row, int column) const {
    GridCell cell;
    if (column == kNumber) {
        cell.Text = std::to_string(row + 1);
    } else {
        cell.Kind = CellKind::Text;
        cell.Text = m_texts[std::size_t(row)];
        cell.Editable = true;
    }
    return cell;
}

bool SmsTextsGridA::AcceptsKey(int, int column, std::string_view text, char key) const {
    return column == kText && KeyAccepted(KeyRules::SmsTextA, text, key);
}

bool SmsTextsGridA::SetText(int row, int column, const std::string& text) {
    if (column != kText || row < 0 || row >= kRows)
        return false;
    // Pasted text is cut as typed text stops.
    const std::string cut = text.substr(0, kMaxLength);
    if (m_texts[std::size_t(row)] == cut)
        return false;
    m_texts[std::size_t(row)] = cut;
    return true;
}

// ---- Inputs ----

SmsInputsGridA::SmsInputsGridA(ImageState& ws)
    : InputsGridA(ws, {&Tag_Ingresso::MaskSms, 2, 33, 21, 40, 58, 64, false}) {}

std::vector<GridColumn> SmsInputsGridA::ChoiceColumns() const {
    std::string widest;
    // Both choice columns share the longest choice by byte length, so each list is sized to fit
    // every item.
    for (const std::string& item : ChoiceItems())
        if (item.size() > widest.size())
            widest = item;
    std::vector<GridColumn> columns = {{m_ws.ShownText(::Texts::ColumnSmsActivation), 64, true},
                                       {m_ws.ShownText(::Texts::ColumnSmsRestore), 64, true}};
    for (GridColumn& column : columns)
        column.WidestItem = widest;
    return columns;
}

std::vector<GridBand> SmsInputsGridA::ChoiceBands() const {
    return {{kActivation, kRestore, m_ws.ShownText(::Texts::SmsTexts)}};
}

std::vector<std::string> SmsInputsGridA::ChoiceItems() const {
    return SmsChoicesA(m_ws);
}

std::uint8_t& SmsInputsGridA::ChoiceField(Tag_Ingresso& input, int k) const {
    // Choice column 0 is the activation text, and any other is the restore text.
    return k == 0 ? input.SmsA : input.SmsR;
}

bool SmsInputsGridA::ChoiceLocked(int row) const {
    return SmsChoiceLocked(m_ws.Image, row);
}

// ---- The page ----

void SmsPageA::Load() {
    if (!m_ws.IsVariantI())
        ApplyGatewayRule(m_ws);
    m_texts.Load();
}

void SmsPageA::Store() {
    m_texts.Store();
}
