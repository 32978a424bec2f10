/*
 * Draws the LCD signal pictures with QPainter on small RGB images and saves them as BMP files.
 * Bars paints the antenna and ten bars of rising height and lights the first lit of them. NoSignal
 * draws a red cross over the all-unlit bars. WriteLcdPictures makes the folder, then writes the
 * ten bar pictures, the no-signal picture and a blank one, and stops at the first failure.
 */
#include "lcd_pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// The face colour of the LCD: the display treats the corner colour as transparent,
// and the same colour keeps the pictures right in any other viewer.
const QColor kFace(0xc9, 0xe4, 0xa8);
const QColor kLit(0x00, 0x00, 0x80);
const QColor kUnlit(0xa3, 0xc2, 0x86);
constexpr int kWidth = 34;
constexpr int kHeight = 40;
constexpr int kBars = 10;
constexpr int kBarWidth = 2;
constexpr int kBarGap = 1;
constexpr int kAntennaHeight = 12;

QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kFace);
    return image;
}

// A small mast in the top-left corner: the picture is about the radio signal.
void PaintAntenna(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    p.drawLine(4, 1, 4, kAntennaHeight);
    p.drawLine(1, 1, 4, 5);
    p.drawLine(7, 1, 4, 5);
}

QImage Bars(int lit) {
    QImage image = Blank();
    QPainter p(&image);
    PaintAntenna(p, kLit);
    // This right-aligns the bars: ten bars of 2 px with 1 px gaps take 30 px, so they start at x =
    // 34 - 30 = 4.
    const int left = kWidth - kBars * (kBarWidth + kBarGap);
    for (int i = 0; i < kBars; ++i) {
        // With integer division the heights grow from 7 px for the first bar (4 + 34*1/10) to 38
        // px for the tenth (4 + 34). Each bar ends one row above the bottom edge.
        const int height = 4 + (kHeight - 6) * (i + 1) / kBars;
        const QRect bar(left + i * (kBarWidth + kBarGap), kHeight - 1 - height, kBarWidth, height);
        // Bars whose index is below lit take the lit colour, so lit = 3 fills the three shortest
        // bars.
        p.fillRect(bar, i < lit ? kLit : kUnlit);
    }
    return image;
}

QImage NoSignal() {
    // It starts from zero lit bars, so the cross sits over a picture with every bar unlit.
    QImage image = Bars(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x10, 0x10), 2.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross(12, 14, 14, 14);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name, QString& error) {
    const QString path = folder.filePath(name);
    if (image.save(path, "BMP"))
        return true;
    error = "Cannot write " + path;
    return false;
}

} // namespace

QString WriteLcdPictures(const QString& folderPath) {
    QDir folder(folderPath);
    if (!folder.mkpath("."))
        return "Cannot create the folder " + folderPath;
    QString error;
    for (int lit = 1; lit <= kBars; ++lit)
        if (!Save(Bars(lit), folder, QString("lcd-sign%1.bmp").arg(lit), error))
            return error;
    // The || short-circuits, so none.bmp is not attempted once nosign.bmp fails, and error keeps
    // the path that failed.
    if (!Save(NoSignal(), folder, "nosign.bmp", error) || !Save(Blank(), folder, "none.bmp", error))
        return error;
    return {};
}
