#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A grid of an editing page or screen as its rules see it, without widgets: what each
// cell shows and what a click, a key or a choice does to it. The view (base/ui/grid)
// draws the cells, opens the editors and asks these rules before anything changes, so
// tests can drive every rule without a window. Rows count the data rows from 0 (the
// header row is the view's); columns count from 0 as the page's designs number them.
// What a grid shows of its own (headers, bands, hints, header notes, the texts of Label
// and Choice cells and the items of a drop-down) is UTF-8, since language texts of any
// code page and the configuration's texts meet there; the text of a Text cell is the
// configuration's Windows-1252, as its editor gives it back.

enum class CellKind {
    Label,    // text shown, never edited (row numbers, event names)
    Text,     // text typed in place while the cell is editable
    Choice,   // one of Choices(), picked from a drop-down while the cell is editable
    Tick,     // the red tick while checked; a click or Space asks Click()
    InfoTick, // the grey tick while checked: information shown, edited elsewhere
    Polarity, // "L" with a falling edge for 0, "H" with a rising edge for 1; a click or Space asks Click()
};

struct GridCell {
    CellKind Kind = CellKind::Label;
    std::string Text;      // Label, Text, Choice
    bool Checked = false;  // Tick, InfoTick
    int Polarity = 0;      // Polarity
    bool Grey = false;     // filled with the button face: nothing to see or change in this cell now
    bool Editable = false; // Text, Choice: an in-place editor opens
};

// A tick cell; a grey one shows no tick whatever the value.
GridCell TickCell(bool checked, bool grey = false);

struct GridColumn {
    GridColumn() = default;
    GridColumn(std::string header, int width, bool stretch = false, bool hidden = false)
        : Header(std::move(header)), Width(width), Stretch(stretch), Hidden(hidden) {}

    std::string Header;
    int Width = 50;       // starting width in pixels, for the pages' designed font
    bool Stretch = false; // shares the room a wider window gives
    bool Hidden = false;
    std::string WidestItem; // a drop-down column: its longest item, which shows whole
    // What a screen reader calls the column when its header shows no caption (a column
    // under a band, a column of row names). Empty: the header's caption.
    std::string AccessibleName;
};

// A column whose header shows no caption, named for screen readers only.
GridColumn UncaptionedColumn(std::string accessibleName, int width, bool stretch = false);

// A heading over a run of columns, above their own headers.
struct GridBand {
    int First = 0;
    int Last = 0;
    std::string Text;
};

// Keys as the rules see them: the character typed, or one of these.
inline constexpr char kKeyBackspace = '\b';
inline constexpr char kKeyDelete = '\x7f';

class GridRules {
public:
    virtual ~GridRules() = default;

    virtual int RowCount() const = 0;
    virtual std::vector<GridColumn> Columns() const = 0;
    virtual std::vector<GridBand> Bands() const { return {}; }
    // Starting heights in pixels, for the pages' designed font.
    virtual int HeaderHeight() const { return 36; }
    virtual int RowHeight() const { return 18; }

    virtual GridCell Cell(int row, int column) const = 0;
    // What the cell is for; a "short|long" text shows its short part as the tool tip and
    // its long part in the page's status strip. Empty: nothing to say (the strip is emptied).
    virtual std::string Hint(int row, int column) const {
        (void)row;
        (void)column;
        return {};
    }

    // What a column's header stands for beyond its caption (a phone-number tick column:
    // that number's name and number). Shown floating beside the pointer over the header,
    // and read to accessibility clients with the header. Empty: nothing to show.
    virtual std::string HeaderNote(int column) const {
        (void)column;
        return {};
    }

    // A mouse click or Space on a Tick or Polarity cell. True when anything changed: the
    // view then shows the whole grid again (a rule may change other cells too).
    virtual bool Click(int row, int column) {
        (void)row;
        (void)column;
        return false;
    }
    // Whether a key may go into a Text cell that holds `text` (the text that stays when
    // the key replaces a selection).
    virtual bool AcceptsKey(int row, int column, std::string_view text, char key) const {
        (void)row;
        (void)column;
        (void)text;
        (void)key;
        return true;
    }
    // The text of a cell's editor when it closes. True when anything changed.
    virtual bool SetText(int row, int column, const std::string& text) {
        (void)row;
        (void)column;
        (void)text;
        return false;
    }
    // The items of a Choice cell, built again each time its drop-down opens.
    virtual std::vector<std::string> Choices(int row, int column) const {
        (void)row;
        (void)column;
        return {};
    }
    // Item `index` of Choices() picked. True when anything changed.
    virtual bool Choose(int row, int column, int index) {
        (void)row;
        (void)column;
        (void)index;
        return false;
    }
};

// The parts of a hint: before "|" the short part, after it the long part; a hint without
// "|" is both.
std::string ShortHint(std::string_view hint);
std::string LongHint(std::string_view hint);
