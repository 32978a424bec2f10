#pragma once
#include <QString>

class QFrame;
class QHBoxLayout;
class QIcon;
class QLabel;
class QToolButton;
class QWidget;

// The caption band over a side panel, with its small buttons on the right.
struct PanelHeader {
    QFrame* frame = nullptr;
    QLabel* caption = nullptr;
    QHBoxLayout* layout = nullptr;
};

PanelHeader MakePanelHeader(const QString& objectName, QWidget* parent);
QToolButton* AddHeaderButton(PanelHeader& header, const QString& objectName, const QIcon& icon);
