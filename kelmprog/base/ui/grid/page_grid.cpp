#include "base/ui/grid/page_grid.h"

#include "base/ui/grid/banded_header.h"
#include "base/ui/grid/grid_delegate.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStatusTipEvent>

#include <cmath>

namespace {

// The designs' sizes are for a font whose lines are 13 pixels high.
constexpr double kDesignLineHeight = 13.0;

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
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

PageGrid::PageGrid(GridRules& rules, const std::string& notAvailable, QWidget* parent)
    : QTableView(parent), m_model(new GridModel(rules, FromCp1252(notAvailable), this)),
      m_delegate(new GridDelegate(this)), m_header(new BandedHeader(this)) {
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setMouseTracking(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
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
        bands.push_back({band.First, band.Last, FromCp1252(band.Text)});
    m_header->SetBands(std::move(bands));
    m_header->SetMinimumHeight(int(std::lround(rules.HeaderHeight() * scale)));
    const auto& columns = m_model->ColumnSpecs();
    for (int i = 0; i < int(columns.size()); ++i)
        setColumnHidden(i, columns[std::size_t(i)].Hidden);
    ApplyWidths();
    updateGeometry();
}

void PageGrid::ApplyWidths() {
    const double scale = Scale();
    const auto& columns = m_model->ColumnSpecs();
    int designed = 0;
    int stretchDesign = 0;
    for (const GridColumn& c : columns)
        if (!c.Hidden) {
            designed += int(std::lround(c.Width * scale));
            stretchDesign += c.Stretch ? c.Width : 0;
        }
    // The room a wider grid gives goes to the stretching columns, by their design widths.
    const int room = std::max(0, viewport()->width() - designed);
    for (int i = 0; i < int(columns.size()); ++i) {
        const GridColumn& c = columns[std::size_t(i)];
        if (c.Hidden)
            continue;
        int width = int(std::lround(c.Width * scale));
        if (c.Stretch && stretchDesign > 0)
            width += room * c.Width / stretchDesign;
        setColumnWidth(i, width);
    }
    m_header->updateGeometry();
}

QSize PageGrid::ContentSize() const {
    const double scale = Scale();
    int width = 2 * frameWidth();
    for (const GridColumn& c : m_model->ColumnSpecs())
        if (!c.Hidden)
            width += int(std::lround(c.Width * scale));
    int height = 2 * frameWidth() + m_header->sizeHint().height();
    height += m_model->rowCount() * verticalHeader()->defaultSectionSize();
    return {width, height};
}

QSize PageGrid::sizeHint() const {
    const QSize content = ContentSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(), m_fitRows ? content.height() : 200};
}

void PageGrid::FitRows() {
    m_fitRows = true;
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

void PageGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ApplyWidths();
    if (m_fitRows) {
        // A horizontal scroll bar on a narrow window must not hide the last row.
        const int bar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
        setFixedHeight(ContentSize().height() + bar);
    }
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

void PageGrid::keyPressEvent(QKeyEvent* event) {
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
