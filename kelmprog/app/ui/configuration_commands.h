#pragma once
#include "compare/configuration_source.h"
#include "compare/field_catalogue.h"

#include <QObject>
#include <QPointer>

class CustomerPanelController;
class QAction;
class TfrmStorico;
class TfrmConfronto;
class TfrmMain;
class Ui;
struct Workspace;

// The File menu's commands on whole configurations: Compare... opens the compare window
// (Go to shows the working configuration's page in the main window, any other
// configuration's read-only beside it); History... (also in the customer list's pop-up)
// the customer's versions. Created by the window's wiring; lives as its child.
class ConfigurationCommands : public QObject {
    Q_OBJECT
public:
    ConfigurationCommands(TfrmMain& window, Workspace& ws, Ui& ui, CustomerPanelController& customers,
                          QObject* parent);

    // The compare window, opened (or brought up) with its sides chosen; with `compare`
    // the two are compared at once.
    TfrmConfronto& OpenCompare(const SourceRef& first, const SourceRef& second, bool compare);
    // What Go to does for a field of a configuration.
    void GoTo(const SourceRef& source, const Configuration& configuration, const FieldPlace& place);

    // The history of the customer of that serial (the window of its name).
    TfrmStorico* OpenHistory(int serial, const QString& name);
    // History... of the File menu: the current customer's; of the pop-up: the selected one's.
    void HistoryOfCurrent();
    void HistoryOfSelected();

    QAction* CompareAction() const { return m_compare; }
    QAction* HistoryAction() const { return m_history; }

private:
    void AddMenuItems();
    void ShowVersion(const Configuration& version);
    void AfterRestore();
    void ApplyTexts();
    std::vector<SourceChoice> Customers();

    TfrmMain& m_window;
    Workspace& m_ws;
    Ui& m_ui;
    CustomerPanelController& m_customers;
    QAction* m_compare = nullptr;
    QAction* m_history = nullptr;
    QPointer<TfrmConfronto> m_compareWindow;
};
