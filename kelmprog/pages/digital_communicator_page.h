#pragma once
#include "base/grid_rules.h"
#include "config/image_types.h"

#include <array>
#include <string>
#include <vector>

struct ImageState;

// An account code as it is stored: left-padded with "0" to four characters and cut to
// four; a code of zeros is no code and is stored empty.
std::string StoredUserCode(std::string_view typed);

// The Contact ID events grid (hgEventi): fourteen events, their account code, their event
// code in two parts and whether they are sent. The two events of an input share their
// codes, events 9..14 share one account code and events (9, 10) and (11, 12) their event
// codes; an edit shows at once in the partner rows. The codes live here from Load to
// Store; the send ticks go to the image at the click.
class EventsGrid final : public GridRules {
public:
    enum Column : int {
        kEvent,
        kAccount,
        kQualifier,
        kCode,
        kSend,
        kColumnCount,
    };
    static constexpr int kRows = 14;
    static constexpr int kInputRows = 8;
    static constexpr int kTestReportRow = 12;

    explicit EventsGrid(ImageState& ws) : m_ws(ws) {}
    void Load();
    void Store();

    // The rows that hold the same text as `row` in `column` (`row` among them).
    static std::vector<int> CoupledRows(int row, int column);

    int RowCount() const override { return kRows; }
    int HeaderHeight() const override { return 40; }
    int RowHeight() const override { return 20; }
    std::vector<GridColumn> Columns() const override;
    std::vector<GridBand> Bands() const override;
    GridCell Cell(int row, int column) const override;
    std::string Hint(int row, int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    std::string& Code(int row, int column) {
        return m_codes[std::size_t(row)][std::size_t(column - kAccount)];
    }
    const std::string& Code(int row, int column) const {
        return m_codes[std::size_t(row)][std::size_t(column - kAccount)];
    }

    ImageState& m_ws;
    std::array<std::array<std::string, 3>, kRows> m_codes;
};

// The digital communicator page (TfrmComDig) without its widgets: the four receiving
// centre numbers, the events grid and the periodic test report.
class DigitalCommunicatorPage {
public:
    explicit DigitalCommunicatorPage(ImageState& ws) : m_ws(ws), m_grid(ws) {}

    void Load();
    void Store();
    EventsGrid& Grid() { return m_grid; }

    // The default button: the event codes back to their defaults (account codes and send
    // flags stay) and the page filled again from the image, as when it is shown.
    void DefaultCodes();
    // The test report group works while the test report is sent.
    bool TestReportEnabled() const;

    static bool NumberAcceptsKey(std::string_view text, char key);

    std::array<std::string, 4> Numbers;
    TDateTime FirstDate = 0; // its date counts
    TDateTime FirstTime = 0; // its time of day counts
    std::string Days, Hours, Minutes;

private:
    ImageState& m_ws;
    EventsGrid m_grid;
};
