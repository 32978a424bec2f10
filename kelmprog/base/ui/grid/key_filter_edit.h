#pragma once
#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;

// The key a rule is asked about for a key event: the typed character as a Windows-1252
// byte, or kKeyBackspace / kKeyDelete; 0 for a key that types nothing (arrows, Home,
// shortcuts), which no rule is asked about. A character the code page has no byte for
// gives '\x01', which no rule accepts.
char RuleKey(const QKeyEvent& event);

// A line edit that asks a rule before a key goes in: the page boxes with a key filter
// and the grids' in-place editors. The rule sees the text that stays when the key
// replaces the selection. Text that arrives other than by a key (pasted from the
// clipboard or the selection, committed by an input method) goes in one character at
// a time through the same rule, so a paste cannot bring what typing would refuse;
// dropping text is switched off for the same reason.
class KeyFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    using Rule = std::function<bool(std::string_view text, char key)>;

    explicit KeyFilterEdit(QWidget* parent = nullptr);
    void SetRule(Rule rule) { m_rule = std::move(rule); }
    // Whether the rule lets the key into the box as it is now.
    bool Accepts(char key) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Each character of `text` that the rule lets in, at the cursor.
    void InsertFiltered(const QString& text);
    Rule m_rule;
};
