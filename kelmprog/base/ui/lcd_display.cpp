/*
 * Keeps four text lines and an optional picture and paints them as an LCD panel. The lines are
 * stored as QStrings: SetLine and Line convert Windows-1252 bytes at the edge, and SetLineText and
 * LineText take the window's own strings. Every setter only stores its value and calls update(),
 * so paintEvent is the one place that draws. It paints the rounded face first, then the lines
 * clipped to the text area, then the picture centred in a fixed-width strip at the right. sizeHint
 * and paintEvent measure with the same font, so the hint fits what is drawn.
 */
#include "base/ui/lcd_display.h"

#include "base/ui/qt_text.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kFace(0xc9, 0xe4, 0xa8);
const QColor kFaceShade(0xa9, 0xc8, 0x86);
const QColor kBezel(0x3c, 0x46, 0x3c);
const QColor kInk(0x00, 0x00, 0x80);
// kMargin pads the face on every side and is also the gap between the text area and the picture
// strip.
constexpr int kMargin = 8;
constexpr int kPictureWidth = 36;
constexpr int kFontPixels = 13;
} // namespace

LcdDisplay::LcdDisplay(QWidget* parent) : QWidget(parent) {
    setObjectName("lcd");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The font is built on each call rather than stored; sizeHint and paintEvent both use it, so the
// text that is measured and the text that is drawn agree.
QFont LcdDisplay::LcdFont() const {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter); // any monospace face where Courier New is missing
    font.setFixedPitch(true);
    font.setBold(true);
    font.setPixelSize(kFontPixels);
    return font;
}

void LcdDisplay::SetLine(int line, const std::string& text) {
    SetLineText(line, FromCp1252(text));
}

void LcdDisplay::SetLineText(int line, const QString& text) {
    if (line < 1 || line > kLines)
        return;
    m_lines[std::size_t(line - 1)] = text;
    update();
}

QString LcdDisplay::LineText(int line) const {
    return line < 1 || line > kLines ? QString() : m_lines[std::size_t(line - 1)];
}

std::string LcdDisplay::Line(int line) const {
    if (line < 1 || line > kLines)
        return {};
    return ToCp1252(m_lines[std::size_t(line - 1)]);
}

void LcdDisplay::ClearLines() {
    m_lines = {};
    update();
}

QPixmap LoadLcdPicture(const std::string& path) {
    QImage image;
    if (path.empty() || !image.load(QString::fromStdString(path)))
        return {};
    QPixmap picture = QPixmap::fromImage(image);
    picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
    return picture;
}

bool LcdDisplay::SetPicture(const std::string& path) {
    m_picture = LoadLcdPicture(path);
    update();
    // The old picture is gone even when loading fails. An empty path counts as success because
    // clearing was what was asked for.
    return path.empty() || !m_picture.isNull();
}

QSize LcdDisplay::sizeHint() const {
    const QFontMetrics metrics(LcdFont());
    // Three margins are added: left, the gap before the picture, and right. With an 'M' of 8
    // pixels the width is 16 * 8 + 36 + 24 = 188.
    return {16 * metrics.horizontalAdvance('M') + kPictureWidth + 3 * kMargin,
            kLines * metrics.lineSpacing() + 2 * kMargin};
}

QSize LcdDisplay::minimumSizeHint() const {
    return {kPictureWidth + 4 * kMargin, sizeHint().height()};
}

void LcdDisplay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by one pixel so the 2-pixel bezel pen, centred on the outline, is not
    // cut off at the widget's edge.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kBezel, 2));
    QLinearGradient face(outer.topLeft(), outer.bottomLeft());
    face.setColorAt(0, kFace.lighter(106));
    face.setColorAt(1, kFaceShade);
    p.setBrush(face);
    p.drawRoundedRect(outer, 5, 5);

    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // At width 188 the inner area runs from 8 to 179, the picture strip from 144 to 179 and the
    // text from 8 to 135, leaving an 8-pixel gap between them.
    const QRect picture(inner.right() - kPictureWidth + 1, inner.top(), kPictureWidth, inner.height());
    const QRect text(inner.left(), inner.top(), inner.width() - kPictureWidth - kMargin, inner.height());

    p.setFont(LcdFont());
    p.setPen(kInk);
    const QFontMetrics metrics(p.font());
    // save and restore confine the clip to the text rectangle, so the picture drawn afterwards is
    // not clipped away; text longer than the area is cut off.
    p.save();
    p.setClipRect(text);
    for (int i = 0; i < kLines; ++i)
        p.drawText(QPoint(text.left(), text.top() + i * metrics.lineSpacing() + metrics.ascent()),
                   m_lines[std::size_t(i)]);
    p.restore();

    if (!m_picture.isNull()) {
        // Shrunk to fit, never enlarged: the pictures are drawn for this size.
        QSizeF size = m_picture.deviceIndependentSize();
        if (size.width() > picture.width() || size.height() > picture.height())
            size.scale(picture.size(), Qt::KeepAspectRatio);
        // The picture is centred in the strip, offset one pixel right and down. For example, a 72
        // by 32 picture in a 36-wide strip is drawn at 36 by 16.
        const QRectF target(picture.center().x() + 1 - size.width() / 2,
                            picture.center().y() + 1 - size.height() / 2, size.width(), size.height());
        p.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
    }
}
