#pragma once
#include <QFrame>

class CustomerListModel;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;
struct Workspace;

// The customer panel panel_c: its header Panel4 with the close button SpeedButton2, and
// the customer list lvClienti (a view over the archive's list) with its pop-up menu
// (load, delete, refresh, history). The list is filled by the archive; the pop-up items stay
// disabled until their commands are connected.
class CustomerPanel : public QFrame {
    Q_OBJECT
public:
    explicit CustomerPanel(QWidget* parent = nullptr);

    // Header, column titles and pop-up items from the language.
    void ApplyTexts(const Workspace& ws, const QString& header);

    QTreeView* List() const { return m_list; }
    QAction* LoadAction() const { return m_load; }
    QAction* DeleteAction() const { return m_delete; }
    QAction* RefreshAction() const { return m_refresh; }
    QAction* HistoryAction() const { return m_history; }

signals:
    void closeClicked();

private:
    QLabel* m_header;
    QToolButton* m_close;
    QTreeView* m_list;
    CustomerListModel* m_model;
    QMenu* m_popup;
    QAction* m_load;
    QAction* m_delete;
    QAction* m_refresh;
    QAction* m_history;
};
