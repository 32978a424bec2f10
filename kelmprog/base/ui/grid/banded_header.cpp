/*
 * A horizontal header that can draw bands, which are headings spanning a run of columns, above the
 * columns' own captions. SetBands and SetMinimumHeight store layout data and ask for new geometry.
 * sizeHint then makes room for the tallest wrapped band plus the tallest wrapped caption.
 * paintSection draws a banded column as two strips, the band across its full width but clipped to
 * this column, with the caption beneath. A column outside every band draws only its caption over
 * the full height.
 */
#include "base/ui/grid/banded_header.h"

#include <QPainter>

namespace {
constexpr int kPadding = 3;
}

BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    // The header only labels its columns: clicks on it start nothing.
    setSectionsClickable(false);
    setHighlightSections(false);
}

void BandedHeader::SetBands(std::vector<Band> bands) {
    m_bands = std::move(bands);
    updateGeometry();
    // New bands change what is painted without any section changing, so the viewport is repainted
    // explicitly.
    viewport()->update();
}

void BandedHeader::SetMinimumHeight(int height) {
    m_minimumHeight = height;
    updateGeometry();
}

const BandedHeader::Band* BandedHeader::BandOf(int logicalIndex) const {
    // Band ranges are inclusive, first..last, and when bands overlap the first one listed wins.
    for (const Band& band : m_bands)
        if (logicalIndex >= band.first && logicalIndex <= band.last)
            return &band;
    return nullptr;
}

int BandedHeader::WrappedHeight(const QString& text, int width) const {
    // The text is measured inside the width less the padding, at least 8 pixels, so even a very
    // narrow column yields a height; the tall box only bounds the measuring.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, std::max(width - 2 * kPadding, 8), 1000),
                                                    Qt::AlignCenter | Qt::TextWordWrap, text);
    return bounds.height() + 2 * kPadding;
}

int BandedHeader::BandHeight() const {
    // A band's words wrap within the width of its columns.
    int height = 0;
    for (const Band& band : m_bands) {
        int width = 0;
        // Hidden columns add no width, and indexes past count() are skipped; a band whose columns
        // are all hidden adds no height.
        for (int i = band.first; i <= band.last && i < count(); ++i)
            width += isSectionHidden(i) ? 0 : sectionSize(i);
        if (width > 0)
            height = std::max(height, WrappedHeight(band.text, width));
    }
    return height;
}

QSize BandedHeader::sizeHint() const {
    QSize hint = QHeaderView::sizeHint();
    // The captions wrap within their columns: the header is as high as the tallest.
    int captions = fontMetrics().height() + 2 * kPadding;
    if (model())
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                captions = std::max(
                    captions, WrappedHeight(model()->headerData(i, orientation(), Qt::DisplayRole).toString(),
                                            sectionSize(i)));
    // For example, a band 18 pixels tall over captions 32 pixels tall gives a hint of 50, unless
    // the minimum height is larger.
    hint.setHeight(std::max(m_minimumHeight, BandHeight() + captions));
    return hint;
}

void BandedHeader::PaintCell(QPainter* painter, const QRect& rect, const QString& text,
                             int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    painter->setPen(palette().buttonText().color());
    painter->drawText(rect.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                      Qt::AlignCenter | Qt::TextWordWrap, text);
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || !model())
        return;
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const Band* band = BandOf(logicalIndex);
    if (!band) {
        PaintCell(painter, rect, caption, logicalIndex);
        return;
    }
    // The band is drawn whole by each of its columns, each clipped to its own part, so it
    // reads as one heading across them.
    int left = -1, right = -1;
    for (int i = band->first; i <= band->last && i < count(); ++i) {
        if (isSectionHidden(i))
            continue;
        const int x = sectionViewportPosition(i);
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x + sectionSize(i));
    }
    const int bandHeight = BandHeight();
    const QRect bandRect(left, rect.top(), right - left, bandHeight);
    painter->save();
    // Clipping to this section's share of the band strip lets each sibling column draw the whole
    // band without painting over its neighbours.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), bandHeight));
    PaintCell(painter, bandRect, band->text, logicalIndex);
    painter->restore();
    // The caption takes whatever height is left below the band strip.
    PaintCell(painter, QRect(rect.left(), rect.top() + bandHeight, rect.width(), rect.height() - bandHeight),
              caption, logicalIndex);
}
