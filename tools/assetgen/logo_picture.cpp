/*
 * Paints the logo page picture into an antialiased 520 by 180 image. PaintEmblem fills a rounded
 * square with a vertical gradient and draws a white box with three dots, a bar and three fading
 * arcs on it. WriteLogoPicture then adds the name and two caption lines under a rule, creates the
 * destination folder and saves the image.
 */
#include "logo_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kNavy(0x1b, 0x34, 0x61);
const QColor kBlue(0x2c, 0x4f, 0x86);
const QColor kGrey(0x5a, 0x64, 0x70);
constexpr int kWidth = 520;
constexpr int kHeight = 180;

// A rounded emblem holding a communicator box sending radio waves.
void PaintEmblem(QPainter& p, const QRectF& box) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, kBlue.lighter(125));
    fill.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 22, 22);

    // The box centre is moved 14 px left and 12 px down from the emblem centre, which leaves room
    // above and to the right for the waves.
    const QPointF centre(box.center().x() - 14, box.center().y() + 12);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(centre.x() - 22, centre.y() - 16, 44, 40), 6, 6);
    p.setBrush(kNavy);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(centre.x() - 14 + i * 11, centre.y() + 10, 6, 6));
    p.drawRect(QRectF(centre.x() - 14, centre.y() - 8, 28, 10));

    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        // Each outer arc is more transparent than the one inside it: alpha is 205, 155 and 105 for
        // i = 1, 2 and 3.
        p.setPen(QPen(QColor(255, 255, 255, 255 - i * 50), 5, Qt::SolidLine, Qt::RoundCap));
        // The radii are 27, 40 and 53 px, all centred on the box's top-right corner.
        const qreal r = 14.0 + i * 13.0;
        const QPointF source(centre.x() + 22, centre.y() - 16);
        // Qt gives arc angles in sixteenths of a degree, so this draws the quarter from 0 to 90
        // degrees, the upper-right part of the circle.
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 0 * 16, 90 * 16);
    }
}
} // namespace

QString WriteLogoPicture(const QString& path) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    PaintEmblem(p, QRectF(20, 20, 140, 140));

    QFont name("DejaVu Sans");
    name.setStyleHint(QFont::SansSerif);
    name.setPixelSize(68);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kNavy);
    p.drawText(QRectF(185, 28, kWidth - 195, 80), Qt::AlignLeft | Qt::AlignVCenter, "VR7214");

    QFont line = name;
    line.setPixelSize(19);
    line.setBold(false);
    p.setFont(line);
    p.setPen(kGrey);
    p.drawText(QRectF(188, 104, kWidth - 195, 26), Qt::AlignLeft | Qt::AlignVCenter,
               "GSM alarm communicator");
    p.drawText(QRectF(188, 128, kWidth - 195, 26), Qt::AlignLeft | Qt::AlignVCenter, "Programming software");
    p.setPen(QPen(kBlue, 3));
    p.drawLine(QPointF(188, 104), QPointF(kWidth - 24, 104));
    // The painter is ended here so that all painting on the image is finished before it is saved.
    p.end();

    // With no format given, save picks the format from the path's suffix, so the caller's file
    // name decides the file type.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path))
        return "Cannot write " + path;
    return {};
}
