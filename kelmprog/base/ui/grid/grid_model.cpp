/*
 * Answers the view about each cell by asking GridRules afresh: CellAt fetches a GridCell on every
 * call and data maps it to roles, so the model keeps no copy of any cell. Only the column and band
 * lists are cached, taken in the constructor and again in ReloadColumns inside a model reset.
 * Edits go from setData or Click into the rules; when the rules report a change, Changed marks the
 * whole table changed and then emits changed.
 */
#include "base/ui/grid/grid_model.h"

#include "base/ui/qt_text.h"

namespace {

bool IsTick(CellKind kind) {
    return kind == CellKind::Tick || kind == CellKind::InfoTick;
}

// InfoTick, Text, Label and Choice cells never take a click, nor does any grey cell.
bool Clickable(const GridCell& cell) {
    return !cell.Grey && (cell.Kind == CellKind::Tick || cell.Kind == CellKind::Polarity);
}

QString PolarityLetter(int polarity) {
    // Any non-zero polarity reads as H; zero reads as L.
    return polarity ? QStringLiteral("H") : QStringLiteral("L");
}

QString Shown(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A Text cell holds the configuration's text; Labels and drop-downs show the grid's own.
QString CellText(const GridCell& cell) {
    return cell.Kind == CellKind::Text ? FromCp1252(cell.Text) : Shown(cell.Text);
}

} // namespace

GridModel::GridModel(GridRules& rules, QString notAvailable, QObject* parent)
    : QAbstractTableModel(parent), m_rules(rules), m_notAvailable(std::move(notAvailable)),
      m_columns(rules.Columns()), m_bands(rules.Bands()) {}

GridCell GridModel::CellAt(const QModelIndex& index) const {
    // An invalid index gives a default-constructed GridCell.
    if (!index.isValid())
        return {};
    return m_rules.Cell(index.row(), index.column());
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : m_rules.RowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const GridCell cell = CellAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (cell.Kind == CellKind::Polarity)
            return PolarityLetter(cell.Polarity);
        // The polarity test comes before the grey test, so a grey polarity cell still shows its
        // letter while any other grey cell shows nothing.
        if (IsTick(cell.Kind) || cell.Grey)
            return QString();
        return CellText(cell);
    case Qt::CheckStateRole:
        // Grey ticks report no check state at all.
        if (IsTick(cell.Kind) && !cell.Grey)
            return cell.Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole:
        // Here grey wins over every kind, unlike DisplayRole, so a grey polarity cell is read as
        // not available.
        if (cell.Grey)
            return m_notAvailable;
        if (IsTick(cell.Kind))
            return Shown(AccessibleColumnName(index.column()));
        if (cell.Kind == CellKind::Polarity)
            return PolarityLetter(cell.Polarity);
        return CellText(cell);
    case Qt::ToolTipRole:
        // The one hint from the rules is split: its short part for the tool tip, its long part for
        // the status tip and description.
        return Shown(ShortHint(m_rules.Hint(index.row(), index.column())));
    case Qt::StatusTipRole:
    case Qt::AccessibleDescriptionRole:
        return Shown(LongHint(m_rules.Hint(index.row(), index.column())));
    case KindRole:
        return int(cell.Kind);
    case GreyRole:
        return cell.Grey;
    case PolarityRole:
        return cell.Polarity;
    case ChoicesRole: {
        QStringList items;
        // Cells of any other kind get an empty list.
        if (cell.Kind == CellKind::Choice)
            for (const std::string& item : m_rules.Choices(index.row(), index.column()))
                items << Shown(item);
        return items;
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return Shown(m_columns[std::size_t(section)].Header);
    if (role == Qt::AccessibleTextRole)
        return Shown(AccessibleColumnName(section));
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        // A column under a band is read with the band's words first, and a screen reader
        // hears the note the mouse sees floating over the header.
        std::string text;
        // If bands overlap, the last band holding the section wins, since each match overwrites
        // the text.
        for (const GridBand& band : m_bands)
            if (section >= band.First && section <= band.Last)
                text = band.Text + " - " + m_columns[std::size_t(section)].Header;
        // The note joins only the accessible description; e.g. band "Out", caption "On" and note
        // "n" give "Out - On: n", while the tool tip stays "Out - On".
        const std::string note = role == Qt::AccessibleDescriptionRole ? m_rules.HeaderNote(section) : "";
        if (!note.empty())
            text += (text.empty() ? "" : ": ") + note;
        // Empty text yields no tip at all rather than an empty one.
        return text.empty() ? QVariant() : Shown(text);
    }
    return {};
}

std::string GridModel::AccessibleColumnName(int section) const {
    // section is used unchecked, so it must be a valid column index.
    const GridColumn& column = m_columns[std::size_t(section)];
    if (!column.AccessibleName.empty())
        return column.AccessibleName;
    if (!column.Header.empty())
        return column.Header;
    // A column without a caption under a band is read by the band's words.
    for (const GridBand& band : m_bands)
        if (section >= band.First && section <= band.Last)
            return band.Text;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Grey cells are still enabled and selectable; they only lose the check and edit flags.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell cell = CellAt(index);
    if (cell.Grey)
        return flags;
    if (cell.Kind == CellKind::Tick)
        flags |= Qt::ItemIsUserCheckable;
    // Editable counts only for Text and Choice cells.
    if ((cell.Kind == CellKind::Text || cell.Kind == CellKind::Choice) && cell.Editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const GridCell cell = CellAt(index);
    if (role == Qt::CheckStateRole) {
        // An assistive tool asks for a state: a click gets there when the state differs.
        const bool wanted = value.toInt() == Qt::Checked;
        // A request for the state already held returns false without a click, so a repeated
        // request does not toggle back.
        if (cell.Kind != CellKind::Tick || cell.Grey || wanted == cell.Checked)
            return false;
        return Click(index);
    }
    // Only EditRole edits, and never on a grey or read-only cell.
    if (role != Qt::EditRole || !cell.Editable || cell.Grey)
        return false;
    bool changed = false;
    // A Text value reaches the rules as Windows-1252 bytes; a Choice value is the item index.
    if (cell.Kind == CellKind::Text)
        changed = m_rules.SetText(index.row(), index.column(), ToCp1252(value.toString()));
    else if (cell.Kind == CellKind::Choice)
        changed = m_rules.Choose(index.row(), index.column(), value.toInt());
    // Does nothing when the rules refused the change.
    Changed(changed);
    return changed;
}

bool GridModel::Click(const QModelIndex& index) {
    // A click on any other cell never reaches the rules.
    if (!index.isValid() || !Clickable(CellAt(index)))
        return false;
    const bool changed = m_rules.Click(index.row(), index.column());
    Changed(changed);
    return changed;
}

void GridModel::Changed(bool changed) {
    if (!changed)
        return;
    Refresh();
    emit this->changed();
}

void GridModel::Refresh() {
    // An empty table has no index(0, 0), so nothing is emitted; e.g. 3 rows by 5 columns emits the
    // range (0,0) to (2,4).
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::ReloadColumns() {
    // A reset rather than dataChanged, because the column count may change; PageGrid resizes its
    // columns on modelReset.
    beginResetModel();
    m_columns = m_rules.Columns();
    m_bands = m_rules.Bands();
    endResetModel();
}
