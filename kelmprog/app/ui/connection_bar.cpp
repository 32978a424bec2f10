/*
 * A status-bar strip that puts a ConnectionStatus into one selectable label and shows the PIN
 * button only while the SIM is locked; the button's click is passed on as unlockSimClicked.
 */
#include "app/ui/connection_bar.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ConnectionBar::ConnectionBar(const AppState& app, QWidget* parent) : QWidget(parent), m_app(app) {
    lblConnection = new QLabel(this);
    lblConnection->setObjectName("lblConnection");
    lblConnection->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btUnlockSim = new QToolButton(this);
    btUnlockSim->setObjectName("btUnlockSim");
    btUnlockSim->setVisible(false);
    connect(btUnlockSim, &QToolButton::clicked, this, &ConnectionBar::unlockSimClicked);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btUnlockSim);
    layout->addWidget(lblConnection);
}

void ConnectionBar::Show(const ConnectionStatus& status) {
    // The text is device, state, detail: device /dev/ttyS0, state text "connected" and detail 9600
    // give "/dev/ttyS0: connected (9600)"; an empty device or detail drops its part.
    std::string text = status.Device.empty() ? std::string() : status.Device + ": ";
    text += m_app.Text(ConnectionText(status.State));
    if (!status.Detail.empty())
        text += " (" + status.Detail + ")";
    lblConnection->setText(FromLanguage(text));
    lblConnection->setAccessibleName(lblConnection->text());
    // The caption is set on every Show, so it follows a change of language.
    btUnlockSim->setText(WithoutAccelerators(m_app.Text(Texts::UnlockSimItem)));
    btUnlockSim->setVisible(status.State == ConnectionState::SimLocked);
}
