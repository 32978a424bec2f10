/*
 * Answers the Ui seam with Qt. A message becomes a QMessageBox whose title and button captions
 * come from the language texts, each falling back to English. The kButtons table translates the
 * button set into Qt buttons and maps the pressed button back into the answer. Busy calls nest
 * into a single override cursor. Progress and PIN questions go to std::function hooks that the
 * windows assign; with a hook unset, a progress call does nothing and a PIN question returns
 * nullopt, as if cancelled.
 */
#include "base/ui/qt_ui.h"

#include "base/texts.h"
#include "base/ui/qt_text.h"

#include "common/cp1252.h"
#include "common/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {
// A value outside the enum gets no icon.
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

// The box speaks the language of the windows; a language that lacks one of these
// texts shows the English word instead of an empty title or button.
QString Words(int text, const char* english) {
    const QString words = LanguageText(text);
    return words.isEmpty() ? QString(english) : words;
}

struct Title {
    MessageKind kind;
    int text;
    const char* english;
};
constexpr Title kTitles[] = {{MessageKind::Warning, Texts::MessageWarning, "Warning"},
                             {MessageKind::Error, Texts::MessageError, "Error"},
                             {MessageKind::Information, Texts::MessageInformation, "Information"},
                             {MessageKind::Confirmation, Texts::MessageConfirmation, "Question"}};

QString TitleFor(MessageKind kind) {
    for (const Title& title : kTitles)
        if (title.kind == kind)
            return Words(title.text, title.english);
    return {};
}

struct Button {
    MessageButton ours;
    QMessageBox::StandardButton qt;
    int text;
    const char* english;
};
// Each row pairs a MessageButton bit with its Qt button and its caption. The same table builds the
// box's buttons and maps the pressed one back.
constexpr Button kButtons[] = {{ButtonOk, QMessageBox::Ok, Texts::ButtonOk, "OK"},
                               {ButtonYes, QMessageBox::Yes, Texts::ButtonYes, "&Yes"},
                               {ButtonNo, QMessageBox::No, Texts::ButtonNo, "&No"},
                               {ButtonCancel, QMessageBox::Cancel, Texts::ButtonCancel, "Cancel"}};
} // namespace

MessageButton QtUi::ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) {
    QMessageBox::StandardButtons standard;
    for (const Button& button : kButtons)
        if (buttons & button.ours)
            standard |= button.qt;
    // A set with none of the known bits, 0 for example, still gets OK so the box can be closed.
    if (!standard)
        standard = QMessageBox::Ok;
    // Messages quote what came from files and settings: a control character in one is
    // shown, not obeyed (a NUL would end the text, a CR hide what precedes it).
    const QString shown = QString::fromStdString(EscapeControls(FromLanguage(text).toStdString()));
    QMessageBox box(IconFor(kind), TitleFor(kind), shown, standard, m_parent);
    // box.button gives null for buttons that are not in the box, and those are skipped.
    for (const Button& button : kButtons)
        if (QAbstractButton* shownButton = box.button(button.qt))
            shownButton->setText(Words(button.text, button.english));
    // The arrow while the box is up; whatever cursor was showing comes back after.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    QApplication::restoreOverrideCursor();
    for (const Button& button : kButtons)
        if (pressed == button.qt)
            return button.ours;
    // When exec's result matches no listed button, the most cautious requested answer is returned:
    // Cancel first, then No, otherwise OK. For a Yes and No box that answer is No.
    return (buttons & ButtonCancel) ? ButtonCancel : (buttons & ButtonNo) ? ButtonNo : ButtonOk;
}

void QtUi::ShowProgress(ProgressKind kind, int amount) {
    if (onProgress)
        onProgress(kind, amount);
    // Pump runs even when no hook is set, so the windows keep handling events between transfer
    // steps.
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

// Only the first nested true sets the cursor, and only the matching last false restores it. A
// false at depth 0 is ignored, so the depth never goes below zero.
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
    // The question is asked with the attempts left unknown (-1) and no earlier PIN refused.
    return AskSimPin({});
}

std::optional<std::string> QtUi::AskSimPin(const PinQuestion& question) {
    return onAskPin ? onAskPin(question) : std::nullopt;
}
