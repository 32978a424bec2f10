#include "base/ui/grid/page_grid.h"

#include "base/ui/grid/banded_header.h"
#include "base/ui/grid/grid_delegate.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStatusTipEvent>

#include <cmath>

namespace {

// The designs' sizes are for a font whose lines are 13 pixels high.
constexpr double kDesignLineHeight = 13.0;
constexpr int kCellPadding = 4;
// The characters of a typed text that a squeezed column still shows.
constexpr int kTextCellLeast = 4;
constexpr int kTickWidth = 16;
constexpr int kPolarityWidth = 30;
// How far a stretching column grows past its designed width.
constexpr double kMostGrowth = 2.5;
// Where a header's note floats: left of the pointer, clear of it below.
constexpr int kNoteLeft = 70;
constexpr int kNoteBelow = 20;

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

PageGrid::PageGrid(GridRules& rules, const std::string& notAvailable, QWidget* parent)
    : QTableView(parent), m_model(new GridModel(rules, FromLanguage(notAvailable), this)),
      m_delegate(new GridDelegate(this)), m_header(new BandedHeader(this)), m_note(new QLabel(this)) {
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setMouseTracking(true);
    // Tab belongs to the window's focus chain: a grid of 95 rows must not swallow it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setMinimumSectionSize(1);
    m_header->setMouseTracking(true);
    m_header->viewport()->setMouseTracking(true);
    m_header->viewport()->installEventFilter(this);
    m_note->setObjectName("FloatingNote");
    m_note->setWindowFlags(Qt::ToolTip);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setFrameShape(QFrame::Box);
    m_note->setAutoFillBackground(true);
    m_note->setBackgroundRole(QPalette::ToolTipBase);
    m_note->setForegroundRole(QPalette::ToolTipText);
    m_note->setContentsMargins(2, 1, 2, 1);
    m_note->hide();
    connect(this, &QAbstractItemView::clicked, this, &PageGrid::OnClicked);
    connect(m_model, &GridModel::changed, this, &PageGrid::changed);
    connect(m_model, &QAbstractItemModel::modelReset, this, &PageGrid::ApplySizes);
    ApplySizes();
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
}

double PageGrid::Scale() const {
    return std::max(1.0, fontMetrics().height() / kDesignLineHeight);
}

void PageGrid::ApplySizes() {
    const double scale = Scale();
    const GridRules& rules = m_model->Rules();
    verticalHeader()->setDefaultSectionSize(
        std::max(int(std::lround(rules.RowHeight() * scale)), fontMetrics().height() + 6));
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    std::vector<BandedHeader::Band> bands;
    for (const GridBand& band : m_model->BandSpecs())
        bands.push_back({band.First, band.Last, QString::fromStdString(band.Text)});
    m_header->SetBands(std::move(bands));
    m_header->SetMinimumHeight(int(std::lround(rules.HeaderHeight() * scale)));
    const auto& columns = m_model->ColumnSpecs();
    for (int i = 0; i < int(columns.size()); ++i)
        setColumnHidden(i, columns[std::size_t(i)].Hidden);
    // The grid grows no wider than its columns can.
    int widest = 2 * frameWidth() + (m_fitRows ? 0 : verticalScrollBar()->sizeHint().width());
    for (int i = 0; i < int(columns.size()); ++i)
        if (!columns[std::size_t(i)].Hidden)
            widest += int(DesignedWidth(i) * (columns[std::size_t(i)].Stretch ? kMostGrowth : 1.0));
    setMaximumWidth(widest);
    ApplyWidths();
    updateGeometry();
}

int PageGrid::DesignedWidth(int column) const {
    return std::max(int(std::lround(m_model->ColumnSpecs()[std::size_t(column)].Width * Scale())),
                    LeastWidth(column));
}

int PageGrid::LeastWidth(int column) const {
    // The longest word of the caption, which wraps between words, and the picture.
    const QFontMetrics metrics = m_header->fontMetrics();
    int least = 0;
    for (const QString& word :
         QString::fromStdString(m_model->ColumnSpecs()[std::size_t(column)].Header).split(' '))
        least = std::max(least, metrics.horizontalAdvance(word));
    least += 2 * kCellPadding + 2;
    // Cells do not wrap: a narrow window squeezes a column no narrower than a row's name
    // (the language's words) and the start of a typed text (a short code whole).
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, column);
        const GridCell cell = m_model->CellAt(index);
        if (cell.Grey || (cell.Kind != CellKind::Label && cell.Kind != CellKind::Text))
            continue;
        const QString text = index.data().toString();
        const QString shown = cell.Kind == CellKind::Label ? text : text.left(kTextCellLeast);
        least = std::max(least, fontMetrics().horizontalAdvance(shown) + 2 * kCellPadding + 2);
    }
    if (m_model->rowCount() > 0) {
        const CellKind kind = m_model->CellAt(m_model->index(0, column)).Kind;
        if (kind == CellKind::Polarity)
            least = std::max(least, kPolarityWidth + 2 * kCellPadding);
        else if (kind == CellKind::Tick || kind == CellKind::InfoTick)
            least = std::max(least, kTickWidth + 2 * kCellPadding);
    }
    // A drop-down's longest item shows whole, beside its arrow.
    const std::string& widest = m_model->ColumnSpecs()[std::size_t(column)].WidestItem;
    if (!widest.empty())
        least = std::max(least, fontMetrics().horizontalAdvance(QString::fromStdString(widest)) +
                                    2 * kCellPadding + kTickWidth + 4);
    return least;
}

void PageGrid::ApplyWidths() {
    if (m_applying)
        return;
    m_applying = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_applying};
    const auto& columns = m_model->ColumnSpecs();
    std::vector<int> visible;
    int designed = 0, least = 0, stretchDesign = 0;
    for (int i = 0; i < int(columns.size()); ++i)
        if (!columns[std::size_t(i)].Hidden) {
            visible.push_back(i);
            designed += DesignedWidth(i);
            least += LeastWidth(i);
            stretchDesign += columns[std::size_t(i)].Stretch ? columns[std::size_t(i)].Width : 0;
        }
    const int available = viewport()->width();
    std::vector<int> widths;
    int total = 0, lastStretch = visible.empty() ? -1 : int(visible.size()) - 1;
    for (std::size_t k = 0; k < visible.size(); ++k) {
        const int i = visible[k];
        int width = DesignedWidth(i);
        if (available < designed) {
            // Narrower than designed: every column gives up room in proportion, down to
            // what its caption's longest word and its picture need.
            const double share =
                designed > least ? double(std::max(0, available - least)) / (designed - least) : 0;
            width = LeastWidth(i) + int((width - LeastWidth(i)) * std::min(1.0, share));
        } else if (columns[std::size_t(i)].Stretch && stretchDesign > 0) {
            // Wider: the stretching columns take the room, by their design widths, up to
            // a limit that keeps the grid readable on a very wide window.
            width = std::min(width + (available - designed) * columns[std::size_t(i)].Width / stretchDesign,
                             int(width * kMostGrowth));
            lastStretch = int(k);
        }
        widths.push_back(width);
        total += width;
    }
    // What rounding leaves over goes to the last stretching column, so no empty strip
    // shows after the last column.
    if (lastStretch >= 0 && available > total && available >= designed)
        widths[std::size_t(lastStretch)] += available - total;
    for (std::size_t k = 0; k < visible.size(); ++k)
        setColumnWidth(visible[k], widths[k]);
    m_header->updateGeometry();
    updateGeometries();
    if (m_fitRows) {
        // A horizontal scroll bar on a very narrow window must not hide the last row.
        const int bar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0;
        setFixedHeight(ContentHeight() + bar);
    }
}

int PageGrid::ContentHeight() const {
    return 2 * frameWidth() + m_header->sizeHint().height() +
           m_model->rowCount() * verticalHeader()->defaultSectionSize();
}

QSize PageGrid::ContentSize() const {
    int width = 2 * frameWidth();
    const auto& columns = m_model->ColumnSpecs();
    for (int i = 0; i < int(columns.size()); ++i)
        if (!columns[std::size_t(i)].Hidden)
            width += DesignedWidth(i);
    return {width, ContentHeight()};
}

QSize PageGrid::sizeHint() const {
    const QSize content = ContentSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(), m_fitRows ? content.height() : 200};
}

void PageGrid::FitRows() {
    m_fitRows = true;
    // Every row is in view: the room of a scroll bar stays with the columns.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ApplySizes();
}

void PageGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ApplyWidths();
}

bool PageGrid::viewportEvent(QEvent* event) {
    const bool handled = QTableView::viewportEvent(event);
    // A scroll bar that comes or goes changes the room of the columns, not the grid's size.
    if (event->type() == QEvent::Resize && !m_applying)
        ApplyWidths();
    return handled;
}

void PageGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // The page takes its face after it is built: the sizes follow the new font.
    if (event->type() == QEvent::FontChange)
        ApplySizes();
}

void PageGrid::Refresh() {
    m_model->Refresh();
}

void PageGrid::ReloadColumns() {
    m_model->ReloadColumns();
}

void PageGrid::CommitEdits() {
    if (QWidget* editor = m_delegate->OpenEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PageGrid::Activate(const QModelIndex& index) {
    const GridCell cell = m_model->CellAt(index);
    if (cell.Grey)
        return;
    if (cell.Kind == CellKind::Choice && cell.Editable)
        OpenChoice(index);
    else
        m_model->Click(index);
}

void PageGrid::OpenChoice(const QModelIndex& index) {
    setCurrentIndex(index);
    edit(index);
    if (auto* combo = qobject_cast<QComboBox*>(m_delegate->OpenEditor()))
        combo->showPopup();
}

void PageGrid::OnClicked(const QModelIndex& index) {
    // A move of the current cell is never a click; a click reported during navigation is
    // one of those.
    if (m_navigating)
        return;
    Activate(index);
}

bool LeavesGrid(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           (event.modifiers() & Qt::ControlModifier);
}

void PageGrid::LeaveGrid(bool forward) {
    m_navigating = false;
    focusNextPrevChild(forward);
}

void PageGrid::keyPressEvent(QKeyEvent* event) {
    if (LeavesGrid(*event)) {
        LeaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (state() != EditingState && current.isValid()) {
        const GridCell cell = m_model->CellAt(current);
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
            cell.Kind != CellKind::Text) {
            // The keyboard's click: it toggles the current tick cell, never a move.
            Activate(current);
            event->accept();
            return;
        }
        const char key = RuleKey(*event);
        if (key != 0 && cell.Kind == CellKind::Text &&
            (!cell.Editable || cell.Grey ||
             !m_model->Rules().AcceptsKey(current.row(), current.column(), "", key))) {
            event->accept();
            return;
        }
    }
    if (IsNavigationKey(event->key()))
        m_navigating = true;
    QTableView::keyPressEvent(event);
}

void PageGrid::mousePressEvent(QMouseEvent* event) {
    m_navigating = false;
    QTableView::mousePressEvent(event);
}

void PageGrid::mouseMoveEvent(QMouseEvent* event) {
    m_navigating = false;
    m_note->hide();
    QTableView::mouseMoveEvent(event);
}

void PageGrid::wheelEvent(QWheelEvent* event) {
    m_navigating = true;
    QTableView::wheelEvent(event);
}

void PageGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Keyboard users read the current cell's hint where mouse users read the hovered one's.
    if (QWidget* page = parentWidget(); page && current.isValid() && hasFocus()) {
        QStatusTipEvent tip(current.data(Qt::StatusTipRole).toString());
        QApplication::sendEvent(page, &tip);
    }
}

bool PageGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header->viewport()) {
        if (event->type() == QEvent::MouseMove)
            ShowHeaderNote(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            m_note->hide();
    }
    return QTableView::eventFilter(watched, event);
}

void PageGrid::hideEvent(QHideEvent* event) {
    m_note->hide();
    QTableView::hideEvent(event);
}

void PageGrid::ShowHeaderNote(const QPoint& at) {
    const int column = m_header->logicalIndexAt(at);
    const std::string note = column < 0 ? std::string() : m_model->Rules().HeaderNote(column);
    if (note.empty()) {
        m_note->hide();
        return;
    }
    m_note->setText(QString::fromStdString(note));
    m_note->adjustSize();
    m_note->move(m_header->viewport()->mapToGlobal(at) + QPoint(-kNoteLeft, kNoteBelow));
    m_note->show();
}
