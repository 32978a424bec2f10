#include "base/ui/qt_ui.h"

#include "base/ui/qt_text.h"

#include "common/cp1252.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QMessageBox::Icon IconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString TitleFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QObject::tr("Warning");
    case MessageKind::Error:
        return QObject::tr("Error");
    case MessageKind::Information:
        return QObject::tr("Information");
    case MessageKind::Confirmation:
        return QObject::tr("Confirm");
    }
    return {};
}

constexpr std::pair<MessageButton, QMessageBox::StandardButton> kButtons[] = {
    {ButtonOk, QMessageBox::Ok},
    {ButtonYes, QMessageBox::Yes},
    {ButtonNo, QMessageBox::No},
    {ButtonCancel, QMessageBox::Cancel}};
} // namespace

MessageButton QtUi::ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) {
    QMessageBox::StandardButtons standard;
    for (const auto& [ours, qt] : kButtons)
        if (buttons & ours)
            standard |= qt;
    if (!standard)
        standard = QMessageBox::Ok;
    QMessageBox box(IconFor(kind), TitleFor(kind), FromLanguage(text), standard, m_parent);
    // The arrow while the box is up; whatever cursor was showing comes back after.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    QApplication::restoreOverrideCursor();
    for (const auto& [ours, qt] : kButtons)
        if (pressed == qt)
            return ours;
    return (buttons & ButtonCancel) ? ButtonCancel : (buttons & ButtonNo) ? ButtonNo : ButtonOk;
}

void QtUi::ShowProgress(ProgressKind kind, int amount) {
    if (onProgress)
        onProgress(kind, amount);
    Pump();
}

void QtUi::SetProgressRange(int maximum, const std::string& caption) {
    if (onProgressRange)
        onProgressRange(maximum, caption);
}

void QtUi::HideProgress() {
    if (onHideProgress)
        onHideProgress();
}

void QtUi::SetBusy(bool busy) {
    if (busy) {
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void QtUi::Pump() {
    QApplication::processEvents();
}

std::optional<std::string> QtUi::AskPin() {
    return AskSimPin({});
}

std::optional<std::string> QtUi::AskSimPin(const PinQuestion& question) {
    return onAskPin ? onAskPin(question) : std::nullopt;
}
