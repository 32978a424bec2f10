#pragma once
#include <QFrame>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
struct Workspace;

// The customer panel panel_c: its header Panel4 with the close button SpeedButton2, and
// the customer list lvClienti with its pop-up menu (load, delete). The list is filled
// by the archive; the pop-up items stay disabled until their commands are connected.
class CustomerPanel : public QFrame {
    Q_OBJECT
public:
    explicit CustomerPanel(QWidget* parent = nullptr);

    // Header, column titles and pop-up items from the language.
    void ApplyTexts(const Workspace& ws, const QString& header);

    QTreeWidget* List() const { return m_list; }
    QAction* LoadAction() const { return m_load; }
    QAction* DeleteAction() const { return m_delete; }

signals:
    void closeClicked();

private:
    QLabel* m_header;
    QToolButton* m_close;
    QTreeWidget* m_list;
    QMenu* m_popup;
    QAction* m_load;
    QAction* m_delete;
};
