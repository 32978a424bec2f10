/*
 * Builds the logo page: a rounded panel coloured from the desktop palette, holding the edition's
 * picture in a framed box, the release line and a clickable web address. A 3×3 grid with
 * stretching outer rows and columns keeps the panel centred. The picture is read from the bitmap
 * folder; when it cannot be loaded, the edition's title is shown as large bold text in its place.
 * A click on the address goes through openUrl, which defaults to QDesktopServices and can be
 * replaced.
 */
#include "app/ui/logo_page.h"

#include "app/workspace.h"
#include "base/edition.h"
#include "common/text.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kPictureFrame = 5; // the frame is the picture plus this much on every side

// Callers set the text and style; the object name matches the form's control name.
QLabel* CentredLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

TfrmLogo::TfrmLogo(const Workspace& ws, QWidget* parent)
    : QWidget(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName("TfrmLogo");

    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setFrameShape(QFrame::StyledPanel);
    // The colours come from the desktop's palette: the silver panel is the button face.
    panel1->setStyleSheet(
        "#Panel1 { background: palette(button); border: 1px solid palette(mid); border-radius: 6px; }");

    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName("Panel2");
    panel2->setStyleSheet("#Panel2 { background: palette(base); border: 1px solid palette(mid); }");
    auto* image3 = new QLabel(panel2);
    image3->setObjectName("Image3");
    image3->setAlignment(Qt::AlignCenter);
    const QPixmap picture(QString::fromStdString(JoinNative(ws.Paths.BitmapDir, kLogoPicture)));
    // A missing or unreadable file leaves the pixmap null, and the else branch shows the title
    // instead.
    if (!picture.isNull()) {
        image3->setPixmap(picture);
    } else {
        image3->setText(Edition::Title);
        image3->setStyleSheet(
            "font-size: 36pt; font-weight: bold; color: palette(text); padding: 24px 48px;");
    }
    auto* frameLayout = new QVBoxLayout(panel2);
    // Example: with kPictureFrame 5, panel2 is the picture plus 10 pixels in width and in height.
    frameLayout->setContentsMargins(kPictureFrame, kPictureFrame, kPictureFrame, kPictureFrame);
    frameLayout->addWidget(image3);

    auto* label4 = CentredLabel("Label4", panel1);
    label4->setText(Edition::ReleaseLine);
    label4->setStyleSheet("font-weight: bold; color: palette(button-text);");

    auto* label5 = CentredLabel("Label5", panel1);
    const QString address = Edition::WebAddress;
    // The link takes the palette's link colour.
    label5->setText(QString("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
    label5->setTextFormat(Qt::RichText);
    label5->setCursor(Qt::PointingHandCursor);
    label5->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The activated link string is ignored; OnLinkActivated opens Edition::WebAddress itself.
    connect(label5, &QLabel::linkActivated, this, [this] { OnLinkActivated(); });

    auto* panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(24, 24, 24, 20);
    panelLayout->setSpacing(10);
    // panel2 keeps its own width and is centred, while the labels span the whole panel.
    panelLayout->addWidget(panel2, 0, Qt::AlignHCenter);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(label4);
    panelLayout->addWidget(label5);

    // Centred in the page whatever its size.
    auto* grid = new QGridLayout(this);
    grid->addWidget(panel1, 1, 1);
    // Rows 0 and 2 and columns 0 and 2 share all spare space equally, leaving panel1 in the middle
    // cell at its natural size.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

void TfrmLogo::OnLinkActivated() {
    // The address is the edition's own, opened by the desktop: no command line is built.
    if (openUrl)
        openUrl(QUrl(Edition::WebAddress));
}
