#pragma once
#include "app/panel_layout.h"

#include <QFrame>

class CustomerPanel;
class LcdDisplay;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeWidget;

// The left column Panel1: the page tree panel panel_O over the splitter Splitter2 and
// the customer panel panel_c, and the LCD panel Panel2 at the bottom. It applies the
// panel layout rules and says when the layout changed.
class LeftColumn : public QFrame {
    Q_OBJECT
public:
    explicit LeftColumn(QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    CustomerPanel* Customers() const { return m_customers; }
    LcdDisplay* Lcd() const { return m_lcd; }
    QFrame* LcdPanel() const { return m_lcdPanel; }

    // Header texts: the pinned header takes the layout item's caption, the un-pinned one a hint.
    void SetHeaderTexts(const QString& pinned, const QString& unpinned);

    void Unpin();
    void Pin();
    void SetCustomersShown(bool shown);
    // Opens the un-pinned tree over the page area and gives it the focus.
    void PopOut();
    // Hides the un-pinned tree again (after a choice, or when it loses the focus).
    void HideAgain();

    const PanelState& State() const { return m_state; }
    // The tree panel's height while it shares the column with the customer panel.
    int FoldersHeight() const;
    void SetFoldersHeight(int height);

signals:
    void layoutChanged();
    void pinClicked();
    void unpinClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Apply();
    void ApplyHeader();
    void ApplySplit();

    PanelState m_state;
    QFrame* m_folders;
    QLabel* m_foldersCaption;
    QToolButton* m_unpinButton;
    QToolButton* m_pinButton;
    QTreeWidget* m_tree;
    QSplitter* m_splitter;
    CustomerPanel* m_customers;
    QFrame* m_lcdPanel;
    LcdDisplay* m_lcd;
    QString m_pinnedCaption;
    QString m_unpinnedCaption;
    int m_foldersHeight;
};
