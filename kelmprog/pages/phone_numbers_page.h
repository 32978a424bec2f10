#pragma once
#include "base/grid_rules.h"

#include <string>
#include <vector>

struct ImageState;
struct Tag_GlobalBuffer;

// The output-column rule of the phone book: a variant I output record carries one range
// of entries, so the numbers that may switch an output stay one unbroken run. A click on
// entry `entry` (0-based) of output `output`'s column (0..3), over the first `count`
// entries; returns the entries whose bit changed. Adding an entry also reserves the output
// for remote command; removing never un-reserves it.
std::vector<int> ClickOutputColumn(Tag_GlobalBuffer& image, int count, int output, int entry);

// Whether any of the seven input records sends an SMS to phone-book entry `entry` (0-based).
bool EntryReceivesSms(const Tag_GlobalBuffer& image, int entry);

// The phone numbers page (TfrmTelefono) without its widgets: the grid StringGrid1 and the
// values of the prefix and digits-to-remove boxes, taken from the working image when the
// page is shown and written back when it closes. The output ticks change the image at the
// click.
class PhoneNumbersPage final : public GridRules {
public:
    enum Column : int {
        kEntry,
        kName,
        kNumber,
        kSmsMark,
        kOutput1,
        kOutput4 = kOutput1 + 3,
        kColumnCount,
    };

    explicit PhoneNumbersPage(ImageState& ws);

    // The working image into the page (the page is shown).
    void Load();
    // The page into the working image (the page closes). Entries the page does not show
    // keep what they hold.
    void Store();

    bool VariantI() const;
    int EntryCount() const;
    // The digits-to-remove box works for variant I and for firmware 1.10 on.
    bool DigitsToRemoveEnabled() const;

    // The prefix box.
    std::string Prefix;
    static bool PrefixAcceptsKey(std::string_view text, char key);
    // The digits-to-remove box (0..4). A stored count outside the box's range is shown at
    // the nearest end and kept unless the installer sets the box.
    static constexpr int kDigitsMax = 4;
    int DigitsToRemove() const { return m_digits; }
    void SetDigitsToRemove(int value);

    // GridRules
    int RowCount() const override { return EntryCount(); }
    std::vector<GridColumn> Columns() const override;
    std::vector<GridBand> Bands() const override;
    GridCell Cell(int row, int column) const override;
    std::string Hint(int row, int column) const override;
    bool Click(int row, int column) override;
    bool AcceptsKey(int row, int column, std::string_view text, char key) const override;
    bool SetText(int row, int column, const std::string& text) override;

private:
    ImageState& m_ws;
    std::vector<std::string> m_names;
    std::vector<std::string> m_numbers;
    int m_digits = 0;
    bool m_digitsSet = false;
};
