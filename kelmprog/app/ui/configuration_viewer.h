#pragma once
#include "app/workspace.h"
#include "compare/configuration.h"
#include "compare/field_catalogue.h"

#include <QDialog>

class PageHost;
class QTreeWidget;
class Ui;

// A configuration that is not the working one (a version of the history, an archived
// customer, a file, what the communicator holds) shown read-only in the editing pages of
// its model (TfrmVisualizza). The pages work on a copy of their own; nothing done here
// reaches the working configuration, and the pages take no edits.
class TfrmVisualizza : public QDialog {
    Q_OBJECT
public:
    // `model` is the one a configuration without a customer is shown as.
    TfrmVisualizza(const AppState& app, Ui& ui, const Configuration& configuration, ModelKey model,
                   QWidget* parent = nullptr);
    ~TfrmVisualizza() override;

    // Opens the page of a field at its cell.
    void GoTo(const FieldPlace& place);

    PageHost& Pages() const { return *m_pages; }
    const Workspace& Shown() const { return m_shown; }

private:
    Workspace m_shown;
    QTreeWidget* m_tree;
    QWidget* m_area;
    PageHost* m_pages;
};
