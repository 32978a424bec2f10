#pragma once
#include "base/grid_rules.h"
#include "pages/inputs_grid_a.h"

#include <array>
#include <string>

struct ImageState;

// The voice messages grid (StringGrid2): the names of the eight voice messages. The names
// live here from Load to Store; the inputs' drop-downs list them as they are typed.
class MessagesGrid final : public GridRules {
public:
    enum Column : int { kNumber, kName, kColumnCount };
    static constexpr int kRows = 8;

    explicit MessagesGrid(ImageState& ws) : m_ws(ws) {}
    void Load();
    void Store();
    const std::array<std::string, kRows>& Names() const { return m_names; }

    int RowCount() const override { return kRows; }
    std::vector<GridColumn> Columns() const override;
    GridCell Cell(int row, int column) const override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    ImageState& m_ws;
    std::array<std::string, kRows> m_names;
};

// The inputs grid of the voice dialer page: the voice message each input plays and the
// phone numbers it calls (MaskTel).
class VoiceInputsGrid final : public InputsGridA {
public:
    enum Column : int {
        kMessage = kFirstChoice,
        kFirstPhone,
        kLastPhone = kFirstPhone + kPhoneTicks - 1,
        kService,
        kGateway,
        kSwitch,
        kColumnCount,
    };

    VoiceInputsGrid(ImageState& ws, const MessagesGrid& messages);

protected:
    std::vector<GridColumn> ChoiceColumns() const override;
    std::vector<std::string> ChoiceItems() const override;
    std::uint8_t& ChoiceField(Tag_Ingresso& input, int k) const override;
    bool ChoiceLocked(int row) const override;

private:
    const MessagesGrid& m_messages;
};

// The voice dialer page (TfrmAvvTel) without its widgets: the two grids, the voice mode
// and the recall option. Variant A only.
class VoiceDialerPage {
public:
    // The three voice modes in the order of their radio buttons.
    enum class VoiceMode { OnAnswer, AfterRing, AfterDial };

    explicit VoiceDialerPage(ImageState& ws) : m_messages(ws), m_inputs(ws, m_messages), m_ws(ws) {}

    // The page is shown: the gateway rule holds from now on; the names, the voice mode
    // (the first one when none is stored) and the recall option into the page.
    void Load();
    // The page closes.
    void Store();
    // Variant I has no voice dialer: the page shows but takes no input.
    bool Enabled() const;

    MessagesGrid& Messages() { return m_messages; }
    VoiceInputsGrid& Inputs() { return m_inputs; }

    VoiceMode Mode = VoiceMode::OnAnswer;
    bool Recall = false;

private:
    MessagesGrid m_messages;
    VoiceInputsGrid m_inputs;
    ImageState& m_ws;
};
