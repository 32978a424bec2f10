#pragma once
#include "base/progress_gauge.h"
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

    // The steps counted and their estimate (the range set).
    int Value() const;
    int Maximum() const;
    // The gauge as drawn, from 0 to kGaugeScale.
    int Shown() const;
    static constexpr int kGaugeScale = 1000;

private:
    void Draw();

    QProgressBar* m_gauge;
    ProgressGauge m_steps;
};

// Routes the progress calls of the Ui seam to the dialog.
void ConnectProgress(QtUi& ui, TfrmProg& dialog);
