#include "pages/outputs_page.h"

#include "base/texts.h"
#include "common/firmware.h"
#include "config/image_state.h"
#include "pages/key_rules.h"
#include "pages/output_rules.h"

namespace {

// A column's header text id and its width, turned into a GridColumn by Designed.
struct ColumnDesign {
    int text;
    int width;
};

// Columns 0 and 1 of both grids.
constexpr ColumnDesign kNumberColumn = {Texts::ColumnRowNumber, 19};
constexpr ColumnDesign kPolarityColumn = {Texts::ColumnPolarity, 43};

// Seven entries, one per column from kFirstFunction to kLastFunction in order, so their order must
// follow the variant A column enum.
constexpr ColumnDesign kFunctionColumns[] = {
    {Texts::ColumnFunctionFp, 50}, {Texts::ColumnFunctionFg, 50}, {Texts::ColumnFunctionBc, 72},
    {Texts::ColumnFunctionBp, 50}, {Texts::ColumnFunctionMs, 55}, {Texts::ColumnFunctionCo, 50},
    {Texts::ColumnFunctionCi, 50},
};

constexpr ColumnDesign kEventColumns[] = {
    {Texts::ColumnFunctionFp, 50}, {Texts::ColumnFunctionFg, 50}, {Texts::ColumnEvent3, 72},
    {Texts::ColumnEvent4, 50},     {Texts::ColumnFunctionCi, 55}, {Texts::ColumnFunctionCo, 50},
    {Texts::ColumnEvent7, 50},     {Texts::ColumnEvent8, 54},
};

// The hint of column c of the variant I grid is text 439 + c.
constexpr int kFirstOutputHint = Texts::HintOutputPolarity - 1;

// The header is the shown text of the design's id; stretch defaults to a fixed-width column.
GridColumn Designed(const AppState& app, ColumnDesign design, bool stretch = false) {
    return {app.ShownText(design.text), design.width, stretch};
}

GridCell NumberCell(int row) {
    GridCell cell;
    cell.Text = std::to_string(row + 1);
    return cell;
}

// Any non-zero byte shows as polarity 1, so a stored 5 reads as 1.
GridCell PolarityCell(std::uint8_t polarity) {
    GridCell cell;
    cell.Kind = CellKind::Polarity;
    cell.Polarity = polarity ? 1 : 0;
    return cell;
}

// A grey cell always drops its text and is never editable, whatever `editable` says.
GridCell TextCell(const std::string& text, bool editable, bool grey = false) {
    GridCell cell;
    cell.Kind = CellKind::Text;
    cell.Text = grey ? std::string() : text;
    cell.Editable = editable && !grey;
    cell.Grey = grey;
    return cell;
}

bool ValidRow(int row, int rows) {
    return row >= 0 && row < rows;
}

} // namespace

// ---- Variant A ----

void OutputsGridA::Load() {
    // Copies every output record's command word, so rows the grid never edits go back unchanged at
    // Store.
    for (std::size_t i = 0; i < kOutputs; ++i)
        m_commands[i] = m_ws.Image.Uscite[i].Messaggio;
}

void OutputsGridA::Store() {
    for (std::size_t i = 0; i < kOutputs; ++i)
        m_ws.Image.Uscite[i].Messaggio = m_commands[i];
}

// Evaluated on each call, so the columns follow the customer's current firmware text.
bool OutputsGridA::CommandColumnsShown() const {
    return FirmwareAtLeast(m_ws.CurrentCustomer.Rel_firmware.str(), 1.10);
}

std::vector<GridColumn> OutputsGridA::Columns() const {
    std::vector<GridColumn> columns = {Designed(m_ws, kNumberColumn), Designed(m_ws, kPolarityColumn)};
    for (const auto& design : kFunctionColumns)
        columns.push_back(Designed(m_ws, design));
    const bool shown = CommandColumnsShown();
    // The fourth field hides the column, so both command columns vanish together below the
    // firmware threshold.
    columns.push_back({m_ws.ShownText(Texts::ColumnReserved), 54, false, !shown});
    columns.push_back({m_ws.ShownText(Texts::ColumnCommand), 65, true, !shown});
    return columns;
}

GridCell OutputsGridA::Cell(int row, int column) const {
    const Tag_Uscita& out = m_ws.Image.Uscite[std::size_t(row)];
    if (column == kNumber)
        return NumberCell(row);
    if (column == kPolarity)
        return PolarityCell(out.Polarita);
    if (column == kReserved)
        return TickCell(out.OUTRESERV);
    if (column == kCommand)
        return TextCell(m_commands[std::size_t(row)], out.OUTRESERV != 0);
    // Every remaining column is a function tick: column - kFirstFunction picks the flag, so column
    // 4 reads function index 2.
    return TickCell(out.*OutputFunctionFlag(column - kFirstFunction));
}

bool OutputsGridA::Click(int row, int column) {
    if (!ValidRow(row, kRows))
        return false;
    Tag_Uscita& out = m_ws.Image.Uscite[std::size_t(row)];
    // Returns true when the click changed something, so the caller knows to redraw.
    if (column == kPolarity) {
        TogglePolarity(out.Polarita);
        return true;
    }
    if (column >= kFirstFunction && column <= kLastFunction)
        return ToggleOutputFunction(m_ws, row, column - kFirstFunction);
    // The reserve tick reacts only while its column is shown. When un-reserving, the buffered word
    // is reloaded from the image, dropping what was typed since Load.
    if (column == kReserved && CommandColumnsShown()) {
        ToggleReservedA(m_ws, row);
        if (!out.OUTRESERV)
            m_commands[std::size_t(row)] = out.Messaggio;
        return true;
    }
    return false;
}

bool OutputsGridA::AcceptsKey(int row, int column, std::string_view text, char key) const {
    // Keys are taken only in the command cell of a valid, reserved row.
    if (column != kCommand || !ValidRow(row, kRows) || !m_ws.Image.Uscite[std::size_t(row)].OUTRESERV)
        return false;
    return KeyAccepted(KeyRules::CommandWordA, text, key);
}

bool OutputsGridA::SetText(int row, int column, const std::string& text) {
    // Unchanged text returns false, so only real edits count as changes.
    if (column != kCommand || !ValidRow(row, kRows) || m_commands[std::size_t(row)] == text)
        return false;
    m_commands[std::size_t(row)] = text;
    return true;
}

// ---- Variant I ----

Tag_Uscita& OutputsGridI::Output(int row) const {
    return m_ws.Image.Uscite[std::size_t(row)];
}

void OutputsGridI::Load() {
    for (std::size_t i = 0; i < kOutputs; ++i) {
        m_commands[i] = m_ws.Image.Uscite[i].Messaggio;
        // The on-time is held as text while the page is open and converted back through the record
        // at Store.
        m_onTimes[i] = OnTimeText(m_ws.Image.Uscite[i].TempoOn);
    }
}

void OutputsGridI::Store() {
    // Output 5 is not on the page: what it holds stays as it is.
    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
        Tag_Uscita& out = m_ws.Image.Uscite[i];
        out.Messaggio = m_commands[i];
        // Converts the typed on-time with the record itself at hand, after its command word has
        // been written.
        out.TempoOn = OnTimeFromText(out, m_onTimes[i]);
    }
}

std::vector<GridColumn> OutputsGridI::Columns() const {
    std::vector<GridColumn> columns = {Designed(m_ws, kNumberColumn), Designed(m_ws, kPolarityColumn)};
    for (const auto& design : kEventColumns)
        columns.push_back(Designed(m_ws, design));
    columns.push_back(Designed(m_ws, {Texts::ColumnReserved, 65}));
    columns.push_back(Designed(m_ws, {Texts::ColumnCommand, 64}, true));
    // The confirm column records the longest of the three confirmation texts, by byte length, so
    // it can be sized to fit any choice.
    GridColumn confirm = Designed(m_ws, {Texts::ColumnConfirm, 51}, true);
    for (int text : {Texts::ConfirmNone, Texts::ConfirmSms, Texts::ConfirmCall})
        if (m_ws.ShownText(text).size() > confirm.WidestItem.size())
            confirm.WidestItem = m_ws.ShownText(text);
    columns.push_back(confirm);
    columns.push_back(Designed(m_ws, {Texts::ColumnTimed, 55}));
    columns.push_back(Designed(m_ws, {Texts::ColumnOnTime, 50}));
    return columns;
}

GridCell OutputsGridI::Cell(int row, int column) const {
    const Tag_Uscita& out = Output(row);
    // The reserve flag splits the row: command, confirm, timed and on-time cells are greyed while
    // the output is not reserved, and event ticks are greyed while it is.
    const bool reserved = out.OUTRESERV != 0;
    switch (column) {
    case kNumber:
        return NumberCell(row);
    case kPolarity:
        return PolarityCell(out.Polarita);
    case kReserved:
        return TickCell(reserved);
    case kCommand:
        return TextCell(m_commands[std::size_t(row)], true, !reserved);
    case kConfirm: {
        GridCell cell = TextCell(ConfirmationText(m_ws, out), true, !reserved);
        cell.Kind = CellKind::Choice;
        return cell;
    }
    case kTimed:
        return TickCell(out.Tipo == 1, !reserved);
    case kOnTime:
        // The on-time is editable only for a timed output (Tipo 1), and never while the row is
        // greyed.
        return TextCell(m_onTimes[std::size_t(row)], out.Tipo == 1, !reserved);
    default:
        // Event column kFirstEvent + k reads bit k of the event mask, so column 5 reads bit 3.
        return TickCell((out.MaskEventiKELM_I >> (column - kFirstEvent)) & 1u, reserved);
    }
}

std::string OutputsGridI::Hint(int, int column) const {
    // The number column and columns past the last get no hint.
    if (column <= kNumber || column >= kColumnCount)
        return {};
    return m_ws.ShownText(kFirstOutputHint + column);
}

bool OutputsGridI::Click(int row, int column) {
    if (!ValidRow(row, kRows))
        return false;
    Tag_Uscita& out = Output(row);
    switch (column) {
    case kPolarity:
        TogglePolarity(out.Polarita);
        return true;
    case kReserved:
        ToggleReservedI(m_ws, row);
        // When the reserve tick ends up off, both the command and on-time buffers are reloaded
        // from the image, losing unstored typing.
        if (!out.OUTRESERV) {
            m_commands[std::size_t(row)] = out.Messaggio;
            m_onTimes[std::size_t(row)] = OnTimeText(out.TempoOn);
        }
        return true;
    case kTimed:
        return ToggleTimed(out);
    default:
        // Event ticks return whatever ToggleOutputEvent reports, and any other column is not
        // clickable.
        if (column >= kFirstEvent && column <= kLastEvent)
            return ToggleOutputEvent(out, column - kFirstEvent);
        return false;
    }
}

bool OutputsGridI::AcceptsKey(int row, int column, std::string_view text, char key) const {
    if (!ValidRow(row, kRows) || !Output(row).OUTRESERV)
        return false;
    if (column == kCommand)
        return KeyAccepted(KeyRules::CommandWordI, text, key);
    // On-time keys are taken only for a timed output.
    if (column == kOnTime && Output(row).Tipo == 1)
        return KeyAccepted(KeyRules::OnTime, text, key);
    return false;
}

bool OutputsGridI::SetText(int row, int column, const std::string& text) {
    if (!ValidRow(row, kRows) || (column != kCommand && column != kOnTime))
        return false;
    std::string& cell = column == kCommand ? m_commands[std::size_t(row)] : m_onTimes[std::size_t(row)];
    if (cell == text)
        return false;
    cell = text;
    return true;
}

std::vector<std::string> OutputsGridI::Choices(int row, int column) const {
    if (column != kConfirm || !ValidRow(row, kRows))
        return {};
    // Passes the buffered command word rather than the image's, so an edit not yet stored is what
    // the choice rules see.
    return ConfirmationChoices(m_ws, Output(row), m_commands[std::size_t(row)]);
}

bool OutputsGridI::Choose(int row, int column, int index) {
    if (column != kConfirm || !ValidRow(row, kRows))
        return false;
    return StoreConfirmation(m_ws, Output(row), m_commands[std::size_t(row)], index);
}

// ---- The page ----

OutputsPage::OutputsPage(ImageState& ws) : m_ws(ws), m_gridA(ws), m_gridI(ws) {}

bool OutputsPage::VariantI() const {
    return m_ws.IsVariantI();
}

GridRules& OutputsPage::Grid() {
    // Both grids always exist and the choice is made per call, so a change of variant shows at the
    // next call.
    return VariantI() ? static_cast<GridRules&>(m_gridI) : m_gridA;
}

void OutputsPage::Load() {
    // The SMS code is carried by the page in both variants.
    SmsCode = m_ws.Image.Opzioni.CodUscSms;
    if (VariantI())
        m_gridI.Load();
    else
        m_gridA.Load();
}

void OutputsPage::Store() {
    m_ws.Image.Opzioni.CodUscSms = SmsCode;
    if (VariantI())
        m_gridI.Store();
    else
        m_gridA.Store();
}

bool OutputsPage::SmsCodeAcceptsKey(std::string_view text, char key) {
    return KeyAccepted(KeyRules::SmsCode, text, key);
}
