/*
 * Places the left column and the page area by hand, on every resize and on every layoutChanged
 * from the column, both inset by a gap.
 */
#include "app/ui/frame_area.h"

#include "app/ui/left_column.h"

#include <algorithm>

namespace {
constexpr int kDesignedColumnWidth = 250;
constexpr int kMinimumColumnWidth = 10;
constexpr int kGap = 4;
} // namespace

FrameArea::FrameArea(QWidget* parent)
    : QWidget(parent), m_column(new LeftColumn(this)), m_pageArea(new QWidget(this)),
      m_columnWidth(std::max(kDesignedColumnWidth, kMinimumColumnWidth)) {
    setObjectName("FrameArea");
    m_pageArea->setObjectName("Panel3");
    m_pageArea->setAutoFillBackground(true);
    connect(m_column, &LeftColumn::layoutChanged, this, &FrameArea::Relayout);
}

void FrameArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void FrameArea::Relayout() {
    const bool columnShown = m_column->State().Visible.LeftColumn;
    const bool floating = m_column->State().Floating;
    // E.g. an 800×600 area is inset to x 4..795; a docked column is 250 wide at x 4, so the page
    // starts at 4+250+4 = 258 and is 795-258+1 = 538 wide.
    const QRect area = rect().adjusted(kGap, kGap, -kGap, -kGap);
    m_column->setGeometry(area.left(), area.top(), m_columnWidth, area.height());
    // The page keeps the full width under a floating column; a docked column pushes it right.
    const int pageLeft = columnShown && !floating ? area.left() + m_columnWidth + kGap : area.left();
    m_pageArea->setGeometry(pageLeft, area.top(), area.right() - pageLeft + 1, area.height());
    // A floating column is raised so it is drawn over the page area beneath it.
    if (floating)
        m_column->raise();
}
