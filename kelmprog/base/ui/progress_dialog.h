#pragma once
#include "base/ui_seam.h"

#include <QDialog>

#include <string>

class QProgressBar;
class QtUi;

// The progress dialog of the transfers: a caption and a gauge. It blocks input to
// the other windows while it is up, but the work runs on, pumping events.
class TfrmProg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProg(QWidget* parent = nullptr);

    void SetRange(int maximum, const std::string& caption);
    // Show opens the dialog, Advance moves the gauge on, Full fills it.
    void Apply(ProgressKind kind, int amount);
    void Finish();

    int Value() const;
    int Maximum() const;

private:
    QProgressBar* m_gauge;
};

// Routes the progress calls of the Ui seam to the dialog.
void ConnectProgress(QtUi& ui, TfrmProg& dialog);
