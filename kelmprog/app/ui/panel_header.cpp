/*
 * Builds the caption band over a side panel. MakePanelHeader creates the frame, its caption label
 * and a horizontal layout. AddHeaderButton appends small buttons to that layout after the caption,
 * so it needs a header that MakePanelHeader has already filled.
 */
#include "app/ui/panel_header.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

PanelHeader MakePanelHeader(const QString& objectName, QWidget* parent) {
    PanelHeader header;
    header.frame = new QFrame(parent);
    header.frame->setObjectName(objectName);
    header.frame->setProperty("panelHeader", true);
    header.caption = new QLabel(header.frame);
    header.caption->setObjectName(objectName + "Caption");
    header.layout = new QHBoxLayout(header.frame);
    header.layout->setContentsMargins(8, 2, 2, 2);
    header.layout->setSpacing(2);
    // Stretch 1 gives the caption all spare width, which pushes every button added later to the
    // right edge.
    header.layout->addWidget(header.caption, 1);
    return header;
}

QToolButton* AddHeaderButton(PanelHeader& header, const QString& objectName, const QIcon& icon) {
    auto* button = new QToolButton(header.frame);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    header.layout->addWidget(button);
    return button;
}
