#pragma once
#include "base/grid_rules.h"

#include <cstdint>
#include <string>
#include <vector>

struct ImageState;
struct Tag_Ingresso;

// The inputs grid of variant A (HyperGrid1), as the voice dialer and the SMS pages both
// show it: the input number, its polarity, the page's drop-downs, eight phone-number
// ticks, the service tick and input 4's GSM line and call-switch ticks. The pages differ
// in the drop-downs and in which phone mask the ticks edit; the input rules are the same.
// Every tick changes the image at the click.
class InputsGridA : public GridRules {
public:
    static constexpr int kRows = 4;
    static constexpr int kPhoneTicks = 8;
    enum : int { kNumber, kPolarity, kFirstChoice };

    // What sets one page's grid apart.
    struct Design {
        std::uint8_t Tag_Ingresso::*PhoneMask;
        int ChoiceColumns;
        int HeaderHeight;
        int PhoneWidth, ServiceWidth, GatewayWidth, SwitchWidth;
        // While input 4 switches calls its first phone number (the one it calls) stays
        // shown ticked rather than greyed.
        bool FirstNumberShownOnSwitch;
    };

    InputsGridA(ImageState& ws, Design design) : m_ws(ws), m_design(design) {}

    int FirstPhone() const { return kFirstChoice + m_design.ChoiceColumns; }
    int LastPhone() const { return FirstPhone() + kPhoneTicks - 1; }
    int ServiceColumn() const { return LastPhone() + 1; }
    int GatewayColumn() const { return ServiceColumn() + 1; }
    int SwitchColumn() const { return GatewayColumn() + 1; }

    int RowCount() const override { return kRows; }
    int HeaderHeight() const override { return m_design.HeaderHeight; }
    std::vector<GridColumn> Columns() const override;
    std::vector<GridBand> Bands() const override;
    GridCell Cell(int row, int column) const override;
    std::string HeaderNote(int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int, int, std::string_view, char) const override { return false; }
    std::vector<std::string> Choices(int row, int column) const override;
    bool Choose(int row, int column, int index) override;

protected:
    // The drop-downs: their columns' designs, the items (the same for every row), the
    // stored index of drop-down `k` of input `row`, and whether that input takes no choice now.
    virtual std::vector<GridColumn> ChoiceColumns() const = 0;
    virtual std::vector<GridBand> ChoiceBands() const { return {}; }
    virtual std::vector<std::string> ChoiceItems() const = 0;
    virtual std::uint8_t& ChoiceField(Tag_Ingresso& input, int k) const = 0;
    virtual bool ChoiceLocked(int row) const = 0;

    ImageState& m_ws;

private:
    bool IsChoice(int column) const { return column >= kFirstChoice && column < FirstPhone(); }
    bool IsPhone(int column) const { return column >= FirstPhone() && column <= LastPhone(); }

    Design m_design;
};
