/*
 * Shows transfer progress in an application-modal dialog holding one bar whose range is fixed at 0
 * to kGaugeScale. A ProgressGauge does the counting, and Draw maps its steps onto that scale.
 * ConnectProgress points QtUi's hooks at SetRange, Apply and Finish. The lambdas capture the
 * dialog by reference, so the dialog must outlive any use of those hooks.
 */
#include "base/ui/progress_dialog.h"

#include "base/ui/qt_text.h"
#include "base/ui/qt_ui.h"

#include <QProgressBar>
#include <QVBoxLayout>

TfrmProg::TfrmProg(QWidget* parent) : QDialog(parent), m_gauge(new QProgressBar(this)) {
    setObjectName("TfrmProg");
    setWindowModality(Qt::ApplicationModal);
    // The dialog gets a title bar with no close button, so it cannot be dismissed while the work
    // runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_gauge->setObjectName("Gauge1");
    m_gauge->setRange(0, kGaugeScale);
    m_gauge->setValue(0);
    m_gauge->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_gauge);
}

void TfrmProg::SetRange(int maximum, const std::string& caption) {
    m_steps.Start(maximum);
    Draw();
    setWindowTitle(FromLanguage(caption));
}

void TfrmProg::Draw() {
    m_gauge->setValue(m_steps.Shown(kGaugeScale));
}

void TfrmProg::Apply(ProgressKind kind, int amount) {
    switch (kind) {
    case ProgressKind::Show:
        show();
        raise();
        // repaint paints at once, because the work goes on running on this thread before the event
        // loop would get to paint.
        repaint();
        break;
    case ProgressKind::Advance:
        m_steps.Advance(amount);
        Draw();
        break;
    case ProgressKind::Full:
        m_steps.Finish();
        Draw();
        break;
    }
}

// Finish only hides the dialog; the counts stay until the next SetRange.
void TfrmProg::Finish() {
    hide();
}

int TfrmProg::Value() const {
    return m_steps.Steps();
}
int TfrmProg::Maximum() const {
    return m_steps.Estimate();
}
// Shown reads the bar rather than the gauge, so it returns what was last drawn.
int TfrmProg::Shown() const {
    return m_gauge->value();
}

void ConnectProgress(QtUi& ui, TfrmProg& dialog) {
    ui.onProgress = [&dialog](ProgressKind kind, int amount) { dialog.Apply(kind, amount); };
    ui.onProgressRange = [&dialog](int maximum, const std::string& caption) {
        dialog.SetRange(maximum, caption);
    };
    ui.onHideProgress = [&dialog] { dialog.Finish(); };
}
