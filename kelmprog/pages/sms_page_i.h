#pragma once
#include "base/grid_rules.h"
#include "config/image_types.h"

#include <array>
#include <string>

struct ImageState;

// The service uses "A" and "B" of inputs 1..3 (input 0..2 here). A click on one toggles
// it; "B" set on input 1 sets "A" too, "B" set on input 3 sets "A" and makes the input
// active low. An input with a service use sends no SMS and reports nothing to the
// receiving centre: its SMS numbers, its two texts and the send flags of its two Contact
// ID events are cleared. Returns true when that clearing happened.
bool ClickServiceI(Tag_GlobalBuffer& image, int input, bool serviceB);
// Whether the input (0..6) has a service use.
bool HasServiceI(const Tag_GlobalBuffer& image, int input);

// The variant I events grid of the SMS page (HyperGrid2): inputs 1..4 and three further
// SMS events, the last the periodic SMS. The texts live here from Load to Store; ticks go
// to the image at the click.
class SmsEventsGridI final : public GridRules {
public:
    enum Column : int {
        kName,
        kPolarity,
        kFirstNumber,
        kLastNumber = kFirstNumber + 7,
        kActivation,
        kRestore,
        kServiceA,
        kServiceB,
        kColumnCount,
    };
    static constexpr int kRows = 7;
    static constexpr int kInputRows = 4;
    static constexpr int kServiceRows = 3;
    static constexpr int kPeriodicRow = 6;

    explicit SmsEventsGridI(ImageState& ws) : m_ws(ws) {}
    void Load();
    void Store();
    const std::string& ActivationText(int row) const { return m_activation[std::size_t(row)]; }

    int RowCount() const override { return kRows; }
    int HeaderHeight() const override { return 36; }
    std::vector<GridColumn> Columns() const override;
    std::vector<GridBand> Bands() const override;
    GridCell Cell(int row, int column) const override;
    std::string Hint(int row, int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    bool TextCellShown(int row, int column) const;

    ImageState& m_ws;
    std::array<std::string, kRows> m_activation;
    std::array<std::string, kRows> m_restore;
};

// The legend of the service uses beside the events grid: what "A" and "B" of inputs
// 1..3 do. Read only.
class ServiceLegendGrid final : public GridRules {
public:
    explicit ServiceLegendGrid(const ImageState& ws) : m_ws(ws) {}
    int RowCount() const override { return 6; }
    int HeaderHeight() const override { return 18; }
    std::vector<GridColumn> Columns() const override;
    GridCell Cell(int row, int column) const override;

private:
    const ImageState& m_ws;
};

// The SMS page's variant I layout without its widgets: the events grid, the periodic
// SMS group, the credit check and the priority. The boxes' texts and the pickers'
// moments live here from Load to Store.
class SmsPageI {
public:
    explicit SmsPageI(ImageState& ws) : m_ws(ws), m_grid(ws) {}

    void Load();
    void Store();
    SmsEventsGridI& Grid() { return m_grid; }

    // The periodic SMS group works while the periodic SMS has a text.
    bool PeriodicGroupEnabled() const;
    // A service use of input 1 sets the first periodic SMS itself: its date and time are
    // not typed while the group works.
    bool FirstDateLocked() const;

    TDateTime FirstDate = 0; // its date counts
    TDateTime FirstTime = 0; // its time of day counts
    std::string Days, Hours, Minutes;
    bool CreditCheck = false;
    std::string Credit; // the check interval 1..99; read as 1 when empty
    bool HighPriority = false;

    // The boxes' ranges (held with the clamp on every change).
    static constexpr int kCreditMin = 1;
    static constexpr int kCreditMax = 99;

private:
    ImageState& m_ws;
    SmsEventsGridI m_grid;
};
