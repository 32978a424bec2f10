/*
 * Turns a label into the page's hint strip. The constructor styles the label and filters the
 * page's events, and each status-tip event that reaches the page replaces the text. An empty tip
 * restores the idle text. ShowText changes only the shown text, so the next tip overwrites it.
 */
#include "base/ui/hint_bar.h"

#include <QEvent>
#include <QStatusTipEvent>

// Without a parent of its own, the bar becomes a child of the page it watches, so it is deleted
// with that page.
HintBar::HintBar(QWidget& page, QWidget* parent) : QLabel(parent ? parent : &page) {
    setObjectName("StaticText1");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Status tips travel up the parents until one takes them: the page sees its children's.
    page.installEventFilter(this);
}

void HintBar::SetIdleText(const QString& text) {
    m_idle = text;
    setText(text);
}

void HintBar::ShowText(const QString& text) {
    setText(text);
}

bool HintBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        setText(tip.isEmpty() ? m_idle : tip);
        // Returning true consumes the tip, so it travels no further up the parents.
        return true;
    }
    return QLabel::eventFilter(watched, event);
}
