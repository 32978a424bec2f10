#include "base/ui/progress_dialog.h"

#include "base/ui/qt_text.h"
#include "base/ui/qt_ui.h"

#include <QProgressBar>
#include <QVBoxLayout>

TfrmProg::TfrmProg(QWidget* parent) : QDialog(parent), m_gauge(new QProgressBar(this)) {
    setObjectName("TfrmProg");
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_gauge->setObjectName("Gauge1");
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_gauge);
}

void TfrmProg::SetRange(int maximum, const std::string& caption) {
    m_gauge->setRange(0, std::max(maximum, 1));
    m_gauge->setValue(0);
    setWindowTitle(FromLanguage(caption));
}

void TfrmProg::Apply(ProgressKind kind, int amount) {
    switch (kind) {
    case ProgressKind::Show:
        show();
        raise();
        repaint();
        break;
    case ProgressKind::Advance:
        // A transfer may send more than its estimate: the gauge stops at full.
        m_gauge->setValue(std::min(m_gauge->value() + amount, m_gauge->maximum()));
        break;
    case ProgressKind::Full:
        m_gauge->setValue(m_gauge->maximum());
        break;
    }
}

void TfrmProg::Finish() {
    hide();
}

int TfrmProg::Value() const {
    return m_gauge->value();
}
int TfrmProg::Maximum() const {
    return m_gauge->maximum();
}

void ConnectProgress(QtUi& ui, TfrmProg& dialog) {
    ui.onProgress = [&dialog](ProgressKind kind, int amount) { dialog.Apply(kind, amount); };
    ui.onProgressRange = [&dialog](int maximum, const std::string& caption) {
        dialog.SetRange(maximum, caption);
    };
    ui.onHideProgress = [&dialog] { dialog.Finish(); };
}
