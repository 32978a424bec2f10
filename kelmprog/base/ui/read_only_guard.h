#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// Makes a window of editing pages read-only without changing the pages: while it lives,
// every key that edits, every mouse click and wheel turn that would change a control, and
// every paste or drop inside `root` is dropped. The keys that move (Tab, arrows, page
// keys, Home, End) still move, so every cell can be reached and read; scroll bars and
// headers still take the mouse.
class ReadOnlyGuard : public QObject {
public:
    explicit ReadOnlyGuard(QWidget& root);
    ~ReadOnlyGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_root;
};
