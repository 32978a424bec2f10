#pragma once
#include <QLabel>

// The strip at the bottom of a page that shows the long hint (status tip) of the control
// under the mouse, for as long as the page exists. Where no control offers one it shows
// its idle text.
class HintBar : public QLabel {
    Q_OBJECT
public:
    // Watches the status tips of `page` and its children.
    explicit HintBar(QWidget& page, QWidget* parent = nullptr);

    void SetIdleText(const QString& text);
    // A text of the page's own (a fault it reports) until the next hint replaces it.
    void ShowText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_idle;
};
