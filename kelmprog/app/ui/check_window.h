#pragma once
#include "exchange/config_check.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class PageHost;
class QLabel;
class QPushButton;
class QTreeWidget;
class Ui;
struct Workspace;

// Programming > Check configuration: the configuration checked against the connected
// module and the communicator, as the upload checks it. A list of problems, each naming
// its page and cell; Go to opens the page at that cell, Fix applies the plain mend where
// there is one. The window stays open beside the pages, so problems can be mended one
// after another; Check again reads the module's limits anew.
class TfrmCheck : public QDialog {
    Q_OBJECT
public:
    using LimitsReader = std::function<std::optional<CheckLimits>()>;

    TfrmCheck(Workspace& ws, Ui& ui, PageHost& pages, LimitsReader readLimits, QWidget* parent = nullptr);

    // Reads the module's limits (the open page first writes its edits) and checks.
    void CheckAgain();
    // Checks again with the limits read last.
    void Refresh();
    void GoToSelected();
    void FixSelected();

    const std::vector<CheckProblem>& Problems() const { return m_problems; }
    QTreeWidget* lvProblems = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* btGoTo = nullptr;
    QPushButton* btFix = nullptr;
    QPushButton* btCheckAgain = nullptr;

private:
    void Fill();
    void UpdateButtons();
    const CheckProblem* Selected() const;
    void GoTo(const CheckProblem& problem);

    Workspace& m_ws;
    Ui& m_ui;
    PageHost& m_pages;
    LimitsReader m_readLimits;
    CheckLimits m_limits;
    bool m_limitsKnown = false;
    std::vector<CheckProblem> m_problems;
};
