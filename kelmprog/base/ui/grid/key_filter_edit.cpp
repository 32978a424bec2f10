/*
 * Turns key presses into the one-byte keys a rule judges, and sends every way text can enter the
 * box through that rule. Accepts builds the text that will remain and asks the rule; keyPressEvent
 * drops refused keys; pastes and input-method commits go through InsertFiltered, which asks per
 * character. Without a rule every path behaves as a plain QLineEdit.
 */
#include "base/ui/grid/key_filter_edit.h"

#include "base/grid_rules.h"
#include "base/ui/qt_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {
constexpr char kUnencodable = '\x01';
}

char RuleKey(const QKeyEvent& event) {
    // Checked before modifiers, so Ctrl+Backspace also asks the rule as a Backspace.
    if (event.key() == Qt::Key_Backspace)
        return kKeyBackspace;
    if (event.key() == Qt::Key_Delete)
        return kKeyDelete;
    // A Ctrl, Alt or Meta chord is a shortcut, not typing, so 0 lets it through unasked.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    const std::string bytes = ToCp1252(text);
    // The codec writes "?" for a character Windows-1252 has no byte for.
    if (bytes.size() != 1 || (bytes[0] == '?' && text != "?"))
        return kUnencodable;
    return bytes[0];
}

KeyFilterEdit::KeyFilterEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
}

bool KeyFilterEdit::Accepts(char key) const {
    if (!m_rule || key == 0)
        return true;
    std::string stays = ToCp1252(text());
    // Backspace and Delete see the whole text; a typed character sees it with the selection
    // removed. E.g. "abcd" with "bc" selected and key 'x' asks the rule about "ad".
    if (hasSelectedText() && key != kKeyBackspace && key != kKeyDelete) {
        const int start = selectionStart();
        const int length = int(selectedText().size());
        stays = ToCp1252(text().remove(start, length));
    }
    return m_rule(stays, key);
}

void KeyFilterEdit::InsertFiltered(const QString& text) {
    // Each character is judged against the text the earlier accepted ones left.
    for (const QChar c : text) {
        const std::string bytes = ToCp1252(QString(c));
        const bool encodable = bytes.size() == 1 && (bytes[0] != '?' || c == u'?');
        if (c.isPrint() && encodable && Accepts(bytes[0]))
            insert(QString(c));
    }
}

void KeyFilterEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_rule) {
        // Qt names the standard entries; its paste would bypass the rule.
        if (QAction* paste = menu->findChild<QAction*>("edit-paste")) {
            // QLineEdit's own paste handler is removed first; otherwise both would run.
            paste->disconnect();
            connect(paste, &QAction::triggered, this,
                    [this] { InsertFiltered(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(event->globalPos());
}

void KeyFilterEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_rule && event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        InsertFiltered(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void KeyFilterEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!m_rule || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString committed = event->commitString();
    // The pre-edit passes through unchanged; the commit is emptied but keeps its replacement
    // range, so the base class removes the replaced text before the filtered insert.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    rest.setCommitString({}, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    InsertFiltered(committed);
}

void KeyFilterEdit::keyPressEvent(QKeyEvent* event) {
    // Handled first because RuleKey gives 0 for the Ctrl chord and would let the paste in
    // unfiltered.
    if (m_rule && event->matches(QKeySequence::Paste) && !isReadOnly()) {
        InsertFiltered(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (!Accepts(RuleKey(*event))) {
        // Accepting the event consumes it, so a refused key neither types nor reaches the parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
