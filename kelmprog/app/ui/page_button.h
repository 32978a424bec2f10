#pragma once
#include <QToolButton>

// The toolbar button that names the page on show. While the page tree is un-pinned it
// is drawn as a drop-down button and opens the tree; hovering it asks for the tree too.
class PageButton : public QToolButton {
    Q_OBJECT
public:
    explicit PageButton(QWidget* parent = nullptr);

    void SetDropDown(bool dropDown);
    bool DropDown() const { return m_dropDown; }

    QSize sizeHint() const override;

signals:
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool m_dropDown = false;
};
