#pragma once
#include "base/grid_rules.h"
#include "config/image_types.h"

#include <array>
#include <string>

struct ImageState;

// Variant A outputs grid (HyperGrid2): five outputs, their functions, the reserve flag and
// the command word. The command words live here from Load to Store; ticks go to the image
// at the click.
class OutputsGridA final : public GridRules {
public:
    enum Column : int {
        kNumber,
        kPolarity,
        kFirstFunction,
        kLastFunction = kFirstFunction + 6,
        kReserved,
        kCommand,
        kColumnCount,
    };
    static constexpr int kRows = 5;

    explicit OutputsGridA(ImageState& ws) : m_ws(ws) {}
    void Load();
    void Store();
    // The reserve and command columns exist from firmware 1.10 on.
    bool CommandColumnsShown() const;

    int RowCount() const override { return kRows; }
    int HeaderHeight() const override { return 41; }
    std::vector<GridColumn> Columns() const override;
    GridCell Cell(int row, int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    ImageState& m_ws;
    std::array<std::string, kOutputs> m_commands;
};

// Variant I outputs grid (hgOutI): outputs 1..4 with their events, or, when reserved,
// the command word, the confirmation, and timed or bistable with the on-time. Output 5
// is not shown; its values go back as they came.
class OutputsGridI final : public GridRules {
public:
    enum Column : int {
        kNumber,
        kPolarity,
        kFirstEvent,
        kLastEvent = kFirstEvent + 7,
        kReserved,
        kCommand,
        kConfirm,
        kTimed,
        kOnTime,
        kColumnCount,
    };
    static constexpr int kRows = 4;

    explicit OutputsGridI(ImageState& ws) : m_ws(ws) {}
    void Load();
    void Store();

    int RowCount() const override { return kRows; }
    int HeaderHeight() const override { return 41; }
    std::vector<GridColumn> Columns() const override;
    GridCell Cell(int row, int column) const override;
    std::string Hint(int row, int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;
    std::vector<std::string> Choices(int row, int column) const override;
    bool Choose(int row, int column, int index) override;

private:
    Tag_Uscita& Output(int row) const;

    ImageState& m_ws;
    std::array<std::string, kOutputs> m_commands;
    std::array<std::string, kOutputs> m_onTimes;
};

// The outputs page (TfrmUscite) without its widgets: the grid of the variant and the SMS
// code box.
class OutputsPage {
public:
    explicit OutputsPage(ImageState& ws);

    void Load();
    void Store();

    bool VariantI() const;
    GridRules& Grid();
    OutputsGridA& GridA() { return m_gridA; }
    OutputsGridI& GridI() { return m_gridI; }

    std::string SmsCode;
    static bool SmsCodeAcceptsKey(std::string_view text, char key);

private:
    ImageState& m_ws;
    OutputsGridA m_gridA;
    OutputsGridI m_gridI;
};
