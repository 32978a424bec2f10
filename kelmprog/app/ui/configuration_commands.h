#pragma once
#include "compare/configuration_source.h"
#include "compare/field_catalogue.h"

#include <QObject>
#include <QPointer>

class QAction;
class TfrmConfronto;
class TfrmMain;
class Ui;
struct Workspace;

// The File menu's commands on whole configurations: Compare... opens the compare window
// (Go to shows the working configuration's page in the main window, any other
// configuration's read-only beside it). Created by the window's wiring; lives as its child.
class ConfigurationCommands : public QObject {
    Q_OBJECT
public:
    ConfigurationCommands(TfrmMain& window, Workspace& ws, Ui& ui, QObject* parent);

    // The compare window, opened (or brought up) with its sides chosen; with `compare`
    // the two are compared at once.
    TfrmConfronto& OpenCompare(const SourceSpec& first, const SourceSpec& second, bool compare);
    // What Go to does for a field of a configuration.
    void GoTo(const SourceSpec& source, const Configuration& configuration, const FieldPlace& place);

    QAction* CompareAction() const { return m_compare; }

private:
    void AddMenuItems();
    void ApplyTexts();
    std::vector<SourceChoice> Customers();

    TfrmMain& m_window;
    Workspace& m_ws;
    Ui& m_ui;
    QAction* m_compare = nullptr;
    QPointer<TfrmConfronto> m_compareWindow;
};
