/*
 * Wraps every event dispatch in a try block and shows the text of whatever escapes, through the Ui
 * once SetUi has given one, and in a plain QMessageBox before that.
 */
#include "app/ui/guarded_application.h"

#include "base/ui_seam.h"

#include <QMessageBox>

#include <exception>

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("Unexpected error.");
    }
    // An event that threw counts as not handled.
    return false;
}

void GuardedApplication::Report(const char* message) {
    if (m_ui)
        m_ui->ShowMessageText(message, MessageKind::Warning, ButtonOk);
    else
        QMessageBox::warning(nullptr, QString(), QString::fromLocal8Bit(message));
}
