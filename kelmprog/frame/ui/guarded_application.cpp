/*
 * Delivers each Qt event through Guarded when a Ui is set; otherwise a std::exception thrown
 * during delivery is caught and its text shown in a warning box.
 */
#include "frame/ui/guarded_application.h"

#include "frame/ui/guarded.h"
#include "frame/ui_seam.h"

#include <QMessageBox>

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when delivery throws, so a caught exception reports the event as unhandled.
    bool handled = false;
    auto deliver = [&] { handled = QApplication::notify(receiver, event); };
    if (m_ui) {
        Guarded(*m_ui, deliver);
        return handled;
    }
    try {
        deliver();
    } catch (const std::exception& e) {
        QMessageBox::warning(nullptr, QString(), QString::fromLocal8Bit(e.what()));
    }
    return handled;
}
