/*
 * Drops editing input aimed at root or anything inside it, using one application-wide event
 * filter. For each event the filter first checks that the target is root or one of its
 * descendants, then decides by event type. Keys pass only when they move or copy. Mouse buttons
 * pass only over scroll bars and headers. Wheel turns pass except over spin boxes and combo boxes.
 * Drags, drops, input-method text and context menus never pass. The guard is a child of root, so
 * it dies with root, and its destructor removes the filter.
 */
#include "base/ui/read_only_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

namespace {

// Modifier keys on their own pass, so that Ctrl followed by C can still reach the Copy check.
bool MovesOnly(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        // Copying is reading.
        return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll);
    }
}

// Returns true when the widget or any of its ancestors is a T, so a child of a scroll bar counts
// as part of the scroll bar.
template <class T> bool Within(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const T*>(w))
            return true;
    return false;
}

} // namespace

ReadOnlyGuard::ReadOnlyGuard(QWidget& root) : QObject(&root), m_root(&root) {
    // Filtering at the application rather than on root catches events sent to every widget inside
    // root, including widgets created later.
    qApp->installEventFilter(this);
}

ReadOnlyGuard::~ReadOnlyGuard() {
    qApp->removeEventFilter(this);
}

bool ReadOnlyGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Once root is destroyed, m_root is null and every event passes.
    if (!widget || !m_root || (widget != m_root && !m_root->isAncestorOf(widget)))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return !MovesOnly(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Scroll bars and headers only move the view.
        return !Within<QScrollBar>(widget) && !Within<QHeaderView>(widget);
    case QEvent::Wheel:
        // A turn over a list or a box changes its value; over a grid it only scrolls.
        return Within<QAbstractSpinBox>(widget) || Within<QComboBox>(widget);
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
