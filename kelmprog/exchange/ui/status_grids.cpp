/*
 * Backs the three read-only status grids with table models that build each cell when it is asked
 * for and store none. Each model keeps the last snapshot it was given through SetStatus, SetInputs
 * or SetOutputs and then calls RefreshAll. Its data() turns the view row into a 1-based device
 * row, builds that row as Cell values through the status_view helpers, and hands the asked cell to
 * CellData, which answers every role the same way in all grids. Row counts are fixed, and a valid
 * parent has no rows, so the models are flat tables.
 */
#include "exchange/ui/status_grids.h"

#include "base/texts.h"
#include "base/ui/icons.h"
#include "base/ui/qt_text.h"
#include "exchange/status_view.h"

#include <optional>

namespace {

// A cell as the grids show it: a picture of the status list, a polarity picture, or a text.
struct Cell {
    // The kind decides which roles CellData fills; an Empty cell answers only the accessible text.
    enum Kind { Empty, StateImage, PolarityPicture, Text } kind = Empty;
    // For StateImage, a number in the status image list; for PolarityPicture, a polarity image
    // number; unused for text.
    int image = 0;
    QString text;
};

// Marks a blank state cell: CellData then gives no decoration and no kImageRole value.
constexpr int kNoPicture = -1;

Cell StateCell(int image) {
    return {Cell::StateImage, image, {}};
}
// A state cell that may be blank: it reads as off.
Cell StateCell(const std::optional<int>& image) {
    return StateCell(image.value_or(kNoPicture));
}
Cell PolarityCell(int image) {
    return {Cell::PolarityPicture, image, {}};
}
Cell TextCell(const QString& text) {
    return {Cell::Text, 0, text};
}
Cell TextCell(const std::string& cp1252) {
    return TextCell(FromCp1252(cp1252));
}

// The plain on picture and the timed picture both count as on, so a timed output is checked and
// read as on.
bool IsOn(int image) {
    return image == kImageOn || image == kImageTimed;
}

QString OnOffWord(int image) {
    return IsOn(image) ? QObject::tr("on") : QObject::tr("off");
}

// What every grid answers for a cell, by role.
QVariant CellData(const CaptionedTableModel& model, int column, const Cell& cell, int role) {
    switch (cell.kind) {
    case Cell::Empty:
        // An empty cell still answers the accessible text, which CellText builds from the column
        // and an empty value.
        return role == Qt::AccessibleTextRole ? model.CellText(column, {}) : QVariant();
    case Cell::Text:
        // The tooltip shows a text the column is too narrow for.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return cell.text;
        if (role == Qt::AccessibleTextRole)
            return model.CellText(column, cell.text);
        return {};
    case Cell::StateImage:
        switch (role) {
        case Qt::DecorationRole:
            // A blank state cell draws nothing but still answers CheckStateRole and the accessible
            // text.
            return cell.image == kNoPicture ? QVariant() : QVariant(StatusImage(cell.image));
        case Qt::CheckStateRole:
            return IsOn(cell.image) ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            return model.CellText(column, OnOffWord(cell.image));
        // Gives the raw list number so callers can test which picture is shown without comparing
        // pixmaps; a blank cell gives none.
        case kImageRole:
            return cell.image == kNoPicture ? QVariant() : QVariant(cell.image);
        default:
            return {};
        }
    case Cell::PolarityPicture:
        switch (role) {
        case Qt::DecorationRole:
            return QIcon(PolarityImage(cell.image));
        case Qt::AccessibleTextRole:
            // Any polarity number other than kPolarityH is read as L.
            return model.CellText(column, cell.image == kPolarityH ? "H" : "L");
        case kImageRole:
            return cell.image;
        default:
            return {};
        }
    }
    // Reached only if kind holds a value outside the enum.
    return {};
}

QStringList ColumnCaptions(const TextOf& text, std::initializer_list<int> numbers) {
    QStringList captions;
    // A text number of 0 gives an empty caption; WarningsModel uses it for its state column.
    for (int n : numbers)
        captions << (n ? WithoutAccelerators(text(n)) : QString());
    return captions;
}

bool Valid(const QModelIndex& index, int rows, int columns) {
    // Negative rows and columns are ruled out by isValid, so only the upper bounds need checking.
    return index.isValid() && index.row() < rows && index.column() < columns;
}

} // namespace

WarningsModel::WarningsModel(TextOf text, QObject* parent)
    : CaptionedTableModel(parent), m_text(std::move(text)) {
    // Two captions for the columns Name and State; the state column's is blank.
    SetCaptions(ColumnCaptions(m_text, {Texts::ColumnDescription, 0}));
}

void WarningsModel::SetStatus(const Tag_StatoDispositivo& status) {
    m_status = status;
    RefreshAll();
}

int WarningsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

QVariant WarningsModel::data(const QModelIndex& index, int role) const {
    if (!Valid(index, kRows, ColumnCount))
        return {};
    // View row 0 is warning 1, whose name is text Texts::Warning1; row 7 is warning 8.
    const int r = index.row() + 1;
    const QString name = FromLanguage(m_text(Texts::Warning1 + r - 1));
    if (index.column() == Name)
        return CellData(*this, Name, TextCell(name), role);
    // The state column has no caption: its cells read as the warning they belong to.
    const int image = WarningImage(m_status, r);
    // Overrides the accessible text CellData would build from the empty caption, giving for
    // example "<warning name>: on".
    if (role == Qt::AccessibleTextRole)
        return name + ": " + OnOffWord(image);
    return CellData(*this, State, StateCell(image), role);
}

InputsModel::InputsModel(TextOf text, QObject* parent)
    : CaptionedTableModel(parent), m_text(std::move(text)) {
    // Five captions, one per Column value in enum order.
    SetCaptions(ColumnCaptions(m_text, {Texts::ColumnRowNumber, Texts::ColumnPolarity, Texts::ColumnState,
                                        Texts::ColumnServiceActive, Texts::ServiceLegendTitle}));
}

void InputsModel::SetInputs(const StatusInputs& inputs) {
    m_inputs = inputs;
    RefreshAll();
}

int InputsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

QVariant InputsModel::data(const QModelIndex& index, int role) const {
    if (!Valid(index, kRows, ColumnCount))
        return {};
    const int r = index.row() + 1;
    const InputRow row = InputCells(m_inputs, r, m_text);
    // The array follows the Column enum, so index.column() picks the cell directly; an input
    // without a service state gets an Empty cell in the Service column.
    const Cell cells[ColumnCount] = {TextCell(QString::number(r)), PolarityCell(row.polarity),
                                     StateCell(row.active), row.service ? StateCell(*row.service) : Cell{},
                                     TextCell(FromLanguage(row.serviceNames))};
    return CellData(*this, index.column(), cells[index.column()], role);
}

OutputsModel::OutputsModel(TextOf text, QObject* parent)
    : CaptionedTableModel(parent), m_text(std::move(text)) {
    SetCaptions(ColumnCaptions(m_text, {Texts::ColumnRowNumber, Texts::ColumnPolarity, Texts::ColumnState,
                                        Texts::ColumnTimer, Texts::ColumnTimed, Texts::ColumnTime}));
}

void OutputsModel::SetOutputs(const StatusOutputs& outputs) {
    m_outputs = outputs;
    RefreshAll();
}

int OutputsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

QVariant OutputsModel::data(const QModelIndex& index, int role) const {
    if (!Valid(index, kRows, ColumnCount))
        return {};
    const int r = index.row() + 1;
    // Unlike InputCells, OutputCells takes no text callback.
    const OutputRow row = OutputCells(m_outputs, r);
    const Cell cells[ColumnCount] = {TextCell(QString::number(r)), PolarityCell(row.polarity),
                                     StateCell(row.state),         StateCell(row.timed),
                                     StateCell(row.timer),         TextCell(row.onTime)};
    return CellData(*this, index.column(), cells[index.column()], role);
}
