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
// replaces the selection.
class KeyFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    using Rule = std::function<bool(std::string_view text, char key)>;

    explicit KeyFilterEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void SetRule(Rule rule) { m_rule = std::move(rule); }
    // Whether the rule lets the key into the box as it is now.
    bool Accepts(char key) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Rule m_rule;
};
