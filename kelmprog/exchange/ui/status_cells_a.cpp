/*
 * Draws a serving cell and its neighbours as hexagons, each showing a signal picture. HexCell
 * paints one hexagon with its picture and describes the signal level to assistive technology.
 * StatusCellsA owns the serving cell and one HexCell per neighbour, updates their pictures through
 * Apply, and places them in a honeycomb around its centre on each resize.
 */
#include "exchange/ui/status_cells_a.h"

#include "base/ui/lcd_display.h"
#include "link/poll_view.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kCellFace(0xe8, 0xf1, 0xdc);
const QColor kServingFace(0xc9, 0xe4, 0xa8);
const QColor kEdge(0x3c, 0x46, 0x3c);

// Flat-topped: the top and bottom edges are inset by a quarter of the width. For a rect 40 wide,
// the top runs from x 10 to 30 and the side points sit at mid height.
QPolygonF Hexagon(const QRectF& r) {
    const qreal q = r.width() / 4;
    return QPolygonF({QPointF(r.left() + q, r.top()), QPointF(r.right() - q, r.top()),
                      QPointF(r.right(), r.center().y()), QPointF(r.right() - q, r.bottom()),
                      QPointF(r.left() + q, r.bottom()), QPointF(r.left(), r.center().y())});
}

// How a cell reads to assistive technology: "6/10" for lcd-sign6.bmp, "-" for no signal.
QString SignalWords(const std::string& name) {
    // For "lcd-sign6.bmp", the text from index 8 to the first dot is "6", giving "6/10". Any other
    // name reads "-", and an empty name gives an empty description.
    if (name.rfind("lcd-sign", 0) == 0)
        return QString::fromStdString(name.substr(8, name.find('.') - 8)) + "/10";
    return name.empty() ? QString() : QStringLiteral("-");
}

// Neighbour k's place around the serving cell, flat-topped hexagons: above, then clockwise.
constexpr std::array<std::pair<double, double>, 6> kAround = {
    {{0, -1}, {0.75, -0.5}, {0.75, 0.5}, {0, 1}, {-0.75, 0.5}, {-0.75, -0.5}}};

} // namespace

HexCell::HexCell(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

// An empty name clears the picture.
void HexCell::SetPicture(const std::string& bitmapDir, const std::string& name) {
    m_name = name;
    m_picture = name.empty() ? QPixmap() : LoadLcdPicture(LcdPicturePath(bitmapDir, name));
    setAccessibleDescription(SignalWords(name));
    update();
}

void HexCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1.5-wide edge is not clipped at the widget's border.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kEdge, 1.5));
    // The face is chosen by object name, so the "cellServing" name set in StatusCellsA's
    // constructor must not change.
    p.setBrush(objectName() == "cellServing" ? kServingFace : kCellFace);
    p.drawPolygon(Hexagon(area));
    if (!m_picture.isNull()) {
        // Uses the device-independent size so the picture centres correctly on high-DPI screens.
        const QSizeF size = m_picture.deviceIndependentSize();
        p.drawPixmap(QPointF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2),
                     m_picture);
    }
}

StatusCellsA::StatusCellsA(QWidget* parent) : QWidget(parent) {
    Serving = new HexCell(this);
    Serving->setObjectName("cellServing");
    Serving->setAccessibleName(tr("Serving cell"));
    for (std::size_t k = 0; k < Neighbours.size(); ++k) {
        Neighbours[k] = new HexCell(this);
        Neighbours[k]->setObjectName(QString("cellNeighbour%1").arg(k + 1));
        Neighbours[k]->setAccessibleName(tr("Neighbour cell %1").arg(k + 1));
    }
}

// A neighbour or serving entry without a value leaves that cell's picture as it was.
void StatusCellsA::Apply(const CellPictures& pictures, const std::string& bitmapDir) {
    for (std::size_t k = 0; k < Neighbours.size(); ++k)
        if (pictures.Neighbours[k])
            Neighbours[k]->SetPicture(bitmapDir, *pictures.Neighbours[k]);
    if (pictures.Serving)
        Serving->SetPicture(bitmapDir, *pictures.Serving);
}

// Neighbours sit up to 0.75 cell widths and one cell height from the centre. So the block spans
// 0.75 x 2 + 1 = 2.5 widths and 1 x 2 + 1 = 3 heights, plus 4 pixels. Example: 40 by 36 cells give
// 104 by 112.
QSize StatusCellsA::sizeHint() const {
    const QSize cell = Serving->sizeHint();
    return {int(std::ceil(cell.width() * 2.5)) + 4, cell.height() * 3 + 4};
}

// Every cell takes the serving cell's size hint and is centred on the widget centre plus its
// kAround offset in cell units. Example: with centre (52, 56) and 40 by 36 cells, offset (0.75,
// -0.5) puts the cell at x 52 + 30 - 20 = 62, y 56 - 18 - 18 = 20.
void StatusCellsA::resizeEvent(QResizeEvent*) {
    const QSize cell = Serving->sizeHint();
    const QPointF centre(width() / 2.0, height() / 2.0);
    const auto place = [&](HexCell* hex, double dx, double dy) {
        hex->setGeometry(int(std::lround(centre.x() + dx * cell.width() - cell.width() / 2.0)),
                         int(std::lround(centre.y() + dy * cell.height() - cell.height() / 2.0)),
                         cell.width(), cell.height());
    };
    place(Serving, 0, 0);
    for (std::size_t k = 0; k < Neighbours.size(); ++k)
        place(Neighbours[k], kAround[k].first, kAround[k].second);
}
