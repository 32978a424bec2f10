/*
 * Draws a toolbar button that can show a drop-down arrow in a strip kept free at its right edge.
 * SetDropDown switches the strip on or off and asks for a new layout, sizeHint widens the button
 * by the strip, and paintEvent draws the normal button in the rest of the width and the arrow in
 * the strip. Entering the button emits hovered after the base handling.
 */
#include "app/ui/page_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
// Used both to widen sizeHint and to cut the painted button, so the two always agree.
constexpr int kArrowWidth = 16;
}

PageButton::PageButton(QWidget* parent) : QToolButton(parent) {
    setObjectName("ToolButton1");
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void PageButton::SetDropDown(bool dropDown) {
    if (m_dropDown == dropDown)
        return;
    m_dropDown = dropDown;
    // A dynamic property, so a style sheet can match the drop-down state with a [dropDown="true"]
    // selector.
    setProperty("dropDown", dropDown);
    // sizeHint changes with the flag, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize PageButton::sizeHint() const {
    QSize size = QToolButton::sizeHint();
    if (m_dropDown)
        size.rwidth() += kArrowWidth;
    return size;
}

void PageButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int arrowWidth = m_dropDown ? kArrowWidth : 0;
    // The style paints the button in the narrowed rect, leaving the strip empty for the arrow.
    option.rect.setRight(option.rect.right() - arrowWidth);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (!m_dropDown)
        return;
    // The arrow of a drop-down button in the caption's colour; clicking opens the page tree.
    const QRectF box(option.rect.right() + 1, 0, arrowWidth, height());
    const QPointF centre = box.center();
    QPolygonF arrow;
    // A triangle pointing down, 8 pixels wide and 5 high, around the strip's centre.
    arrow << QPointF(centre.x() - 4, centre.y() - 2) << QPointF(centre.x() + 4, centre.y() - 2)
          << QPointF(centre.x(), centre.y() + 3);
    // The arrow lies outside the option rect, so any clipping or transform left by the style must
    // not apply to it.
    painter.setClipping(false);
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    painter.drawPolygon(arrow);
}

void PageButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    emit hovered();
}
