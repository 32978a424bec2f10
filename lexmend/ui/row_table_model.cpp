/*
 * Adapts a LanguageDocument to Qt's table model with three columns. Each cell's text is converted
 * from its code page to UTF-8 only when the view asks for it. Under a filter, m_shown holds the
 * ascending document rows that passed it, and DocumentRowOf and GridRowOf translate between grid
 * and document rows. ChooseRows rebuilds that list only from Reload and SetFilter, inside a model
 * reset. Edits go through DocumentEdits and are reported as dataChanged plus DestinationEdited.
 * Commands that change rows report them through RowsChanged or RangeChanged. The free functions
 * build the context and detail text for tooltips and the status bar.
 */
#include "lexmend/ui/row_table_model.h"

#include "lexmend/display_checks.h"
#include "lexmend/text_checks.h"
#include "lexmend/ui/ui_texts.h"

#include <QColor>
#include <QFont>

#include <algorithm>

namespace {
const QColor kTextColour(Qt::darkBlue);
const QColor kReadOnlyColour(0xC0, 0xC0, 0xC0);
const QColor kHighlightColour(Qt::red);
const QColor kTooLongBackground(0xFF, 0xD6, 0xD6);
const QColor kCheckBackground(0xFF, 0xF0, 0xB8);

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

QString RowContext(const LanguageDocument& doc, std::size_t row) {
    const auto file = doc.FileOfRow(row);
    if (!file)
        return {};
    const DocumentFile& f = doc.Files()[*file];
    const QString line = QString::number(qulonglong(row - f.FirstRow + 1));
    // A row without a key gets the shorter, line-only form.
    if (doc.Row(row).Key.empty())
        return Tq(LexTexts::RowContextLine, {Utf8(f.Name), line});
    return Tq(LexTexts::RowContextKey, {Utf8(f.Name), Utf8(doc.OriginPage().ToUtf8(doc.Row(row).Key)), line});
}

namespace {
QString Details(const LanguageDocument& doc, std::size_t row, bool withRoom) {
    const DocumentRow& r = doc.Row(row);
    QStringList lines{RowContext(doc, row)};
    // Room is shown only when asked for, the row is editable and TextRoom has a value. The first
    // count is the byte size of the destination text, the second the room.
    if (const auto room = withRoom && doc.Editable(row) ? TextRoom(doc, row) : std::nullopt) {
        const QStringList counts{QString::number(qulonglong(r.Destination.size())),
                                 QString::number(qulonglong(*room))};
        // SaveCuts is tested before TooLong, so a text the save would cut is reported as cut
        // rather than merely too long.
        lines << (SaveCuts(doc, row)  ? Tq(LexTexts::RoomCut, counts)
                  : TooLong(doc, row) ? Tq(LexTexts::RoomTooLong, counts)
                                      : Tq(LexTexts::RoomFits, counts));
    }
    // Checks run only on editable rows, and a zero result adds no line.
    if (const unsigned problems = doc.Editable(row) ? CheckTranslation(r.Origin, r.Destination) : 0)
        lines << Utf8(DescribeCheckProblems(problems));
    return lines.join('\n');
}
} // namespace

QString RowDetails(const LanguageDocument& doc, std::size_t row) {
    return Details(doc, row, true);
}

QString RowStatusDetails(const LanguageDocument& doc, std::size_t row) {
    return Details(doc, row, false);
}

RowTableModel::RowTableModel(LanguageDocument& doc, DocumentEdits& edits, const DeviceTypeNameTable& names,
                             QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc), m_edits(edits), m_names(names) {}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // With no filter, grid rows are document rows one to one and m_shown stays empty.
    return int(m_filter == RowFilter::All ? m_doc.RowCount() : m_shown.size());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

std::size_t RowTableModel::DocumentRowOf(int gridRow) const {
    return m_filter == RowFilter::All ? std::size_t(gridRow) : m_shown[std::size_t(gridRow)];
}

std::optional<int> RowTableModel::GridRowOf(std::size_t documentRow) const {
    if (documentRow >= m_doc.RowCount())
        return std::nullopt;
    if (m_filter == RowFilter::All)
        return int(documentRow);
    // m_shown is ascending, so a binary search finds the grid row. A document row the filter left
    // out gives nullopt.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), documentRow);
    if (it == m_shown.end() || *it != documentRow)
        return std::nullopt;
    return int(it - m_shown.begin());
}

QModelIndex RowTableModel::IndexOf(std::size_t documentRow, int column) const {
    const auto gridRow = GridRowOf(documentRow);
    return gridRow ? index(*gridRow, column) : QModelIndex();
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    // Rows at or past the current row count give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t row = DocumentRowOf(index.row());
    const DocumentRow& r = m_doc.Row(row);
    const bool destination = index.column() == DestinationColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == NumberColumn)
            return QString::number(qulonglong(row + 1));
        return destination ? Utf8(m_doc.DestinationPage().ToUtf8(r.Destination))
                           : Utf8(m_doc.OriginPage().ToUtf8(r.Origin));
    case Qt::ForegroundRole:
        if (r.Highlighted)
            return kHighlightColour;
        // Highlighting takes precedence over style. Any style other than Plain is drawn grey.
        return r.Style == RowStyle::Plain ? kTextColour : kReadOnlyColour;
    case Qt::BackgroundRole:
        // Only an editable destination cell gets a warning background, and too long takes
        // precedence over check problems.
        if (destination && m_doc.Editable(row)) {
            if (TooLong(m_doc, row))
                return kTooLongBackground;
            if (CheckTranslation(r.Origin, r.Destination) != 0)
                return kCheckBackground;
        }
        return {};
    case Qt::FontRole:
        if (r.Style == RowStyle::ReadOnlyItalic) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == OriginColumn) {
            const std::string hint = CellHint(m_doc, m_names, row);
            return hint.empty() ? QVariant() : QVariant(Utf8(m_doc.OriginPage().ToUtf8(hint)));
        }
        if (index.column() == NumberColumn)
            return RowDetails(m_doc, row);
        return {};
    case Qt::AccessibleDescriptionRole:
        return RowContext(m_doc, row);
    }
    return {};
}

bool RowTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Editability is read from flags, so a non-editable row is refused. The origin column is
    // refused too, even though its flags allow a read-only editor.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.column() != DestinationColumn)
        return false;
    const std::size_t row = DocumentRowOf(index.row());
    const std::string utf8 = value.toString().toStdString();
    // Text the destination code page cannot store exactly is refused, and the characters it cannot
    // store are reported through TextRefused.
    auto text = m_doc.DestinationPage().FromUtf8Exact(utf8);
    if (!text) {
        emit TextRefused(Utf8(m_doc.DestinationPage().Unfit(utf8)));
        return false;
    }
    // An empty result from Edit ends here with success and without dataChanged or
    // DestinationEdited.
    if (m_edits.Edit(Lx(LexTexts::StepEditRow, {Num(row + 1)}), row, std::move(*text)).empty())
        return true;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit DestinationEdited(int(row));
    return true;
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The origin column opens an editor too, a read-only one, so part of a text can be
    // selected and copied; the delegate makes it so.
    if (index.column() == OriginColumn)
        return base | Qt::ItemIsEditable;
    if (index.column() == DestinationColumn && m_doc.Editable(DocumentRowOf(index.row())))
        return base | Qt::ItemIsEditable;
    return base;
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case OriginColumn:
        // Each header has two lines: the caption and the language name. The number column gets a
        // bare newline so it takes the same two-line height.
        return Tq(LexTexts::OriginHeader) + "\n" + Utf8(m_doc.OriginLanguage());
    case DestinationColumn:
        return Tq(LexTexts::DestinationHeader) + "\n" + Utf8(m_doc.DestinationLanguage());
    }
    return QString("\n");
}

void RowTableModel::ChooseRows() {
    m_shown.clear();
    if (m_filter == RowFilter::All)
        return;
    // Scanning in ascending order keeps m_shown sorted, which GridRowOf and RangeChanged rely on.
    for (std::size_t i = 0; i < m_doc.RowCount(); ++i)
        if (FilterTakes(m_filter, m_doc, i))
            m_shown.push_back(i);
}

void RowTableModel::Reload() {
    beginResetModel();
    ChooseRows();
    endResetModel();
}

void RowTableModel::SetFilter(RowFilter filter) {
    beginResetModel();
    m_filter = filter;
    ChooseRows();
    endResetModel();
}

void RowTableModel::RangeChanged(std::size_t first, std::size_t end) {
    if (first >= end || rowCount() == 0)
        return;
    if (m_filter == RowFilter::All) {
        emit dataChanged(index(int(first), 0), index(int(end - 1), ColumnCount - 1));
        return;
    }
    // Under a filter, the span is mapped to the grid rows whose document rows fall in [first,
    // end). For example, m_shown {2, 5, 9} with first 3 and end 10 gives grid rows 1 to 2.
    const auto from = std::lower_bound(m_shown.begin(), m_shown.end(), first);
    const auto to = std::lower_bound(m_shown.begin(), m_shown.end(), end);
    if (from != to)
        emit dataChanged(index(int(from - m_shown.begin()), 0),
                         index(int(to - m_shown.begin()) - 1, ColumnCount - 1));
}

void RowTableModel::RowsChanged(const std::vector<std::size_t>& rows) {
    // One signal for the span: a Copy over 100 000 scattered rows would otherwise send
    // 100 000, and the view repaints only what is on screen either way.
    if (!rows.empty())
        RangeChanged(*std::min_element(rows.begin(), rows.end()),
                     *std::max_element(rows.begin(), rows.end()) + 1);
}

void RowTableModel::HeadersChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
