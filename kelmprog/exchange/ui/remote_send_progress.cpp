/*
 * Shows a remote sending's progress and carries its cancel request. Watch hands the sender
 * callbacks bound to this window. Sending updates the labels and bar for each command, and the
 * cancel check reads m_cancelled, which reject sets instead of closing. The window must outlive
 * the sending that holds those callbacks.
 */
#include "exchange/ui/remote_send_progress.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

RemoteSendProgress::RemoteSendProgress(const AppState& ws, std::size_t total, QWidget* parent)
    : QDialog(parent), m_total(total) {
    setObjectName("RemoteSendProgress");
    setWindowTitle(FromLanguage(ws.Text(Texts::RemoteCaption)));
    setWindowModality(Qt::ApplicationModal);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    lblCommand = new QLabel(this);
    lblCommand->setObjectName("lblCommand");
    lblCommand->setTextFormat(Qt::PlainText);
    lblCommand->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblCommand->setMinimumWidth(420);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    // A range of 0 to 0 would turn QProgressBar into a busy indicator, so an empty sending still
    // gets a maximum of 1.
    Gauge1->setRange(0, int(std::max<std::size_t>(total, 1)));
    Gauge1->setValue(0);
    Gauge1->setAccessibleName(windowTitle());
    btnCancel = new QPushButton(FromLanguage(ws.Text(Texts::ButtonCancel)), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnCancel, &QPushButton::clicked, this, &RemoteSendProgress::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCount);
    layout->addWidget(lblCommand);
    layout->addWidget(Gauge1);
    layout->addLayout(buttons);
}

// The third callback is left empty for the caller to fill.
RemoteSendWatch RemoteSendProgress::Watch() {
    return {[this](std::size_t index, const std::string& command) { Sending(index, command); },
            [this] { return m_cancelled; },
            {}};
}

void RemoteSendProgress::Sending(std::size_t index, const std::string& command) {
    // Shown at the first command, so a sending that never reports a command shows no window.
    if (!isVisible()) {
        show();
        raise();
    }
    // For index 2 of 10, the label reads "3 / 10" while the bar stands at 2, the commands already
    // behind it.
    lblCount->setText(QString("%1 / %2").arg(index + 1).arg(m_total));
    lblCommand->setText(FromCp1252(command));
    Gauge1->setValue(int(index));
    // repaint paints at once rather than waiting for the event loop.
    repaint();
}

// Does not close the dialog; its owner's scope destroys it once the sending returns.
void RemoteSendProgress::reject() {
    // The message under way still goes out; the sending stops before the next one.
    m_cancelled = true;
    btnCancel->setEnabled(false);
}
