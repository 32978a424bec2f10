#pragma once
#include "base/grid_rules.h"
#include "pages/inputs_grid_a.h"

#include <array>
#include <string>

struct ImageState;

// The SMS texts grid of variant A (StringGrid3): the eight texts the inputs choose from.
// The texts live here from Load to Store.
class SmsTextsGridA final : public GridRules {
public:
    enum Column : int { kNumber, kText, kColumnCount };
    static constexpr int kRows = 8;
    static constexpr std::size_t kMaxLength = 120;

    explicit SmsTextsGridA(ImageState& ws) : m_ws(ws) {}
    void Load();
    // Each text cut to its length and stripped of the blanks at its ends.
    void Store();

    int RowCount() const override { return kRows; }
    std::vector<GridColumn> Columns() const override;
    GridCell Cell(int row, int column) const override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    ImageState& m_ws;
    std::array<std::string, kRows> m_texts;
};

// The inputs grid of the SMS page: the SMS sent on activation and on restore, and the
// phone numbers that receive them (MaskSms).
class SmsInputsGridA final : public InputsGridA {
public:
    enum Column : int {
        kActivation = kFirstChoice,
        kRestore,
        kFirstPhone,
        kLastPhone = kFirstPhone + kPhoneTicks - 1,
        kService,
        kGateway,
        kSwitch,
        kColumnCount,
    };

    explicit SmsInputsGridA(ImageState& ws);

protected:
    std::vector<GridColumn> ChoiceColumns() const override;
    std::vector<GridBand> ChoiceBands() const override;
    std::vector<std::string> ChoiceItems() const override;
    std::uint8_t& ChoiceField(Tag_Ingresso& input, int k) const override;
    bool ChoiceLocked(int row) const override;
};

// The SMS page of variant A (TfrmSms) without its widgets.
class SmsPageA {
public:
    explicit SmsPageA(ImageState& ws) : m_texts(ws), m_inputs(ws), m_ws(ws) {}

    // The page is shown: the texts into the grid; the gateway rule holds from now on.
    void Load();
    // The page closes.
    void Store();

    SmsTextsGridA& TextsGrid() { return m_texts; }
    SmsInputsGridA& InputsGrid() { return m_inputs; }

private:
    SmsTextsGridA m_texts;
    SmsInputsGridA m_inputs;
    ImageState& m_ws;
};
