#include "base/ui/grid/key_filter_edit.h"

#include "base/grid_rules.h"
#include "base/ui/qt_text.h"

#include <QKeyEvent>

namespace {
constexpr char kUnencodable = '\x01';
}

char RuleKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace)
        return kKeyBackspace;
    if (event.key() == Qt::Key_Delete)
        return kKeyDelete;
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

bool KeyFilterEdit::Accepts(char key) const {
    if (!m_rule || key == 0)
        return true;
    std::string stays = ToCp1252(text());
    if (hasSelectedText() && key != kKeyBackspace && key != kKeyDelete) {
        const int start = selectionStart();
        const int length = int(selectedText().size());
        stays = ToCp1252(text().remove(start, length));
    }
    return m_rule(stays, key);
}

void KeyFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (!Accepts(RuleKey(*event))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
