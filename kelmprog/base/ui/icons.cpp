/*
 * Draws the toolkit's icons and pictures in code. Each public function hands a painting callback
 * to DrawPixmap, which makes a transparent, antialiased pixmap at twice the logical size. The
 * painters therefore work in logical units: 16 by 16, or 30 by 16 for polarity. Colours that must
 * contrast with the page are read from the application palette at draw time, so an already drawn
 * icon keeps the colours it was drawn with. Status pictures come from a fixed table of painters,
 * some of which are empty.
 */
#include "base/ui/icons.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <array>
#include <cmath>
#include <functional>

namespace {

// The logical edge of every square icon; all coordinates in the painters below assume this 16-unit
// space.
constexpr int kSize = 16;
constexpr qreal kScale = 2.0; // drawn at twice the size for sharp high-density screens

struct PageGlyph {
    QColor colour;
    const char* symbol; // UTF-8
};

// Page icons pick an entry by index modulo the table's size, so index 9 wraps round to entry 1.
const std::array<PageGlyph, 8> kPageGlyphs = {{
    {QColor(0x1f, 0x3a, 0x68), "\u25A3"}, // communicator
    {QColor(0x2e, 0x7d, 0x32), "\u260E"}, // phone numbers
    {QColor(0xef, 0x6c, 0x00), "\u266A"}, // voice dialer
    {QColor(0x00, 0x83, 0x8f), "\u2709"}, // SMS
    {QColor(0xc6, 0x28, 0x28), "\u26A1"}, // outputs
    {QColor(0x6a, 0x1b, 0x9a), "\u2630"}, // call lists
    {QColor(0x15, 0x65, 0xc0), "\u25C9"}, // status
    {QColor(0x6d, 0x4c, 0x41), "\u21C4"}, // digital communicator
}};

// Lines and letters in the desktop's text colour, so they read on a light page and on a
// dark one alike; the blue of the polarity edge is lightened on a dark page.
QColor Ink() {
    return QGuiApplication::palette().color(QPalette::Text);
}

// A base colour with HSL lightness below 0.5 counts as a dark page.
bool DarkBase() {
    return QGuiApplication::palette().color(QPalette::Base).lightnessF() < 0.5;
}

QColor EdgeBlue() {
    return DarkBase() ? QColor(0x64, 0xb5, 0xf6) : QColor(0x15, 0x65, 0xc0);
}

QPixmap DrawPixmap(int width, int height, const std::function<void(QPainter&)>& paint) {
    // A 16 by 16 icon gets a 32 by 32 buffer, and the device pixel ratio makes Qt lay it out as 16
    // by 16 logical pixels.
    QPixmap pixmap(int(width * kScale), int(height * kScale));
    pixmap.setDevicePixelRatio(kScale);
    // A new QPixmap's content is undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter);
    // Painting is ended before the pixmap is returned, so the copy holds the finished picture.
    painter.end();
    return pixmap;
}

QIcon Draw(const std::function<void(QPainter&)>& paint) {
    return QIcon(DrawPixmap(kSize, kSize, paint));
}

void PaintStateTick(QPainter& p, const QColor& colour) {
    QPainterPath tick;
    tick.moveTo(3.5, 8.5);
    tick.lineTo(6.8, 12);
    tick.lineTo(12.8, 3.8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// The letter and beside it the edge: high then low for L, low then high for H.
void PaintPolarity(QPainter& p, int polarity) {
    const QColor ink = Ink();
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    // The letter fills the left 12 units and the edge runs from 13 to 28.5, which is why
    // PolarityImage is 30 units wide.
    p.drawText(QRectF(0, 0, 12, 16), Qt::AlignCenter, polarity ? "H" : "L");
    const qreal high = 3.5, low = 12.5;
    // Because y grows downward, high is the top. For L (0) the path starts at y 3.5 and drops to
    // 12.5 at x 20.5; for H it starts at 12.5 and rises to 3.5.
    const qreal first = polarity ? low : high, second = polarity ? high : low;
    QPainterPath edge;
    edge.moveTo(13, first);
    edge.lineTo(20.5, first);
    edge.lineTo(20.5, second);
    edge.lineTo(28.5, second);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(EdgeBlue(), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(edge);
    // The arrow on the edge says which way it goes.
    const qreal middle = (high + low) / 2, tip = polarity ? middle - 2.5 : middle + 2.5;
    const qreal back = polarity ? tip + 3 : tip - 3;
    QPainterPath arrow;
    arrow.moveTo(18, back);
    arrow.lineTo(20.5, tip);
    arrow.lineTo(23, back);
    p.drawPath(arrow);
}

// A round lamp with a symbol on it: the status pictures and the on/off states.
void PaintLamp(QPainter& p, const QColor& colour, const std::function<void(QPainter&)>& symbol = {}) {
    // The gradient is centred up and left of the middle, which gives the lamp a highlight.
    QRadialGradient fill(QPointF(6, 5), 9);
    fill.setColorAt(0, colour.lighter(160));
    fill.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    // Without a symbol callback the lamp stays plain, as for the off and on states.
    if (symbol) {
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        symbol(p);
    }
}

void PaintBattery(QPainter& p, int bars) {
    // One bar or fewer takes the first colour; more bars take the second.
    const QColor colour = bars <= 1 ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x7d, 0x32);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 4.5, 12, 8));
    p.fillRect(QRectF(13.5, 6.5, 2, 4), QColor(0x40, 0x40, 0x40));
    // Bars stand 2.6 units apart starting at x 3, so the fourth spans 10.8 to 12.8, inside the
    // body that ends at 13.5.
    for (int i = 0; i < bars; ++i)
        p.fillRect(QRectF(3 + i * 2.6, 6, 2, 5), colour);
}

void PaintClock(QPainter& p) {
    p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
    p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

using Painter = std::function<void(QPainter&)>;

// Built once on first call. Entries 8, 9, 10 and 12 are empty, as is any slot past the listed
// initialisers, and StatusImage turns an empty slot into a null icon.
const std::array<Painter, kStatusImageCount>& StatusPainters() {
    static const std::array<Painter, kStatusImageCount> painters = {{
        [](QPainter& p) { // 0 answered
            PaintLamp(p, QColor(0x2e, 0x7d, 0x32), [](QPainter& q) {
                q.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
            });
        },
        [](QPainter& p) { // 1 a query failed
            PaintLamp(p, QColor(0xef, 0x8c, 0x00), [](QPainter& q) {
                q.drawLine(QPointF(8, 4), QPointF(8, 9));
                q.drawPoint(QPointF(8, 12));
            });
        },
        [](QPainter& p) { // 2 busy
            PaintLamp(p, QColor(0x15, 0x65, 0xc0), [](QPainter& q) {
                q.drawLine(QPointF(8, 8), QPointF(8, 4.5));
                q.drawLine(QPointF(8, 8), QPointF(11, 9.5));
            });
        },
        [](QPainter& p) { // 3 no controller
            PaintLamp(p, QColor(0xc6, 0x28, 0x28), [](QPainter& q) {
                q.drawLine(QPointF(5, 5), QPointF(11, 11));
                q.drawLine(QPointF(11, 5), QPointF(5, 11));
            });
        },
        [](QPainter& p) { PaintBattery(p, 1); },
        [](QPainter& p) { PaintBattery(p, 2); },
        [](QPainter& p) { PaintBattery(p, 3); },
        [](QPainter& p) { PaintBattery(p, 4); },
        {},
        {},
        {},
        [](QPainter& p) { PaintLamp(p, QColor(0x9e, 0x9e, 0x9e)); }, // 11 off
        {},
        [](QPainter& p) { PaintLamp(p, QColor(0xd3, 0x2f, 0x2f)); }, // 13 on
        [](QPainter& p) { PaintClock(p); },                          // 14 timed
    }};
    return painters;
}

void PaintPage(QPainter& p, int index) {
    // Casting to size_t before the modulo keeps every index, a negative one included, inside the
    // table.
    const PageGlyph& glyph = kPageGlyphs[std::size_t(index) % kPageGlyphs.size()];
    QLinearGradient fill(0, 0, 0, kSize);
    fill.setColorAt(0, glyph.colour.lighter(135));
    fill.setColorAt(1, glyph.colour);
    p.setPen(QPen(glyph.colour.darker(130), 0.8));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromUtf8(glyph.symbol));
}

// Overlays the bottom-right quarter of a page icon with a white disc holding a check mark;
// MarkedPageImage uses it.
void PaintTick(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8, 8, 8, 8));
    QPainterPath tick;
    tick.moveTo(9.5, 12);
    tick.lineTo(11.5, 14);
    tick.lineTo(14.8, 9.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

void PaintPin(QPainter& p, qreal angle) {
    // Rotates about the icon's centre. The transform stays on this painter only, and DrawPixmap
    // discards that painter afterwards.
    p.translate(kSize / 2.0, kSize / 2.0);
    p.rotate(angle);
    p.translate(-kSize / 2.0, -kSize / 2.0);
    const QColor head(0xc6, 0x28, 0x28);
    p.setPen(QPen(Ink(), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 9), QPointF(8, 15));
    p.setPen(QPen(head.darker(140), 0.8));
    p.setBrush(head);
    p.drawRoundedRect(QRectF(5, 1.5, 6, 5), 1.5, 1.5);
    p.drawRect(QRectF(3.5, 7, 9, 2));
}

} // namespace

QIcon StatusImage(int index) {
    // Both an out-of-range index and an empty table entry yield a null QIcon.
    if (index < 0 || index >= kStatusImageCount || !StatusPainters()[std::size_t(index)])
        return {};
    return Draw(StatusPainters()[std::size_t(index)]);
}

QIcon ActivityImage(int phase) {
    return Draw([phase](QPainter& p) {
        // A ring of eight dots whose bright one goes round.
        for (int k = 0; k < kActivityPhases; ++k) {
            // Dot k sits at k times 45 degrees, starting from -90. Since y grows downward, dot 0
            // is at the top and the ring runs clockwise.
            const qreal angle = (k * 45.0 - 90.0) * 3.14159265 / 180.0;
            const QPointF centre(8 + 5.5 * std::cos(angle), 8 + 5.5 * std::sin(angle));
            // Age is how many steps dot k trails the bright phase. With eight phases and phase 2,
            // dot 2 has age 0 and is opaque at radius 2, dot 1 gets alpha 0.55, and dot 3 has age
            // 7, so 0.7 - 1.05 is raised to the floor of 0.15.
            const int age = (phase - k + kActivityPhases) % kActivityPhases;
            QColor colour(0x15, 0x65, 0xc0);
            colour.setAlphaF(age == 0 ? 1.0 : std::max(0.15, 0.7 - 0.15 * age));
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(centre, age == 0 ? 2.0 : 1.5, age == 0 ? 2.0 : 1.5);
        }
    });
}

QIcon PageImage(int index) {
    return Draw([index](QPainter& p) { PaintPage(p, index); });
}

// This is the same page icon as PageImage, with the tick disc painted over its corner.
QIcon MarkedPageImage(int index) {
    return Draw([index](QPainter& p) {
        PaintPage(p, index);
        PaintTick(p);
    });
}

QIcon PinnedIcon() {
    return Draw([](QPainter& p) { PaintPin(p, 0); });
}

// The pin is turned a quarter turn from PinnedIcon's.
QIcon UnpinnedIcon() {
    return Draw([](QPainter& p) { PaintPin(p, 90); });
}

QIcon CloseIcon() {
    return Draw([](QPainter& p) {
        // The cross uses the palette's text colour, like the pin's needle, so it reads on both
        // light and dark pages.
        p.setPen(QPen(Ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    });
}

QPixmap StateImage(int index) {
    // kRedTick gives the red tick; every other index gives the grey one.
    const QColor colour = index == kRedTick ? QColor(0xd0, 0x10, 0x10) : QColor(0x9a, 0x9a, 0x9a);
    return DrawPixmap(kSize, kSize, [colour](QPainter& p) { PaintStateTick(p, colour); });
}

QPixmap PolarityImage(int polarity) {
    // 30 units wide to fit the letter and the edge beside it.
    return DrawPixmap(30, kSize, [polarity](QPainter& p) { PaintPolarity(p, polarity); });
}
