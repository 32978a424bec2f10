#pragma once
#include <QHeaderView>

#include <vector>

// The column header of a page grid: each column's caption (wrapped over as many lines as
// it needs), and over groups of columns a heading band that spans them.
class BandedHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        int first = 0;
        int last = 0;
        QString text;
    };

    explicit BandedHeader(QWidget* parent = nullptr);

    void SetBands(std::vector<Band> bands);
    const std::vector<Band>& Bands() const { return m_bands; }
    // The least height the header takes (the design's, scaled to the font).
    void SetMinimumHeight(int height);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const Band* BandOf(int logicalIndex) const;
    int BandHeight() const;
    int WrappedHeight(const QString& text, int width) const;
    void PaintCell(QPainter* painter, const QRect& rect, const QString& text, int logicalIndex) const;

    std::vector<Band> m_bands;
    int m_minimumHeight = 0;
};
