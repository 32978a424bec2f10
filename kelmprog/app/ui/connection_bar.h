#pragma once
#include "link/connection.h"

#include <QWidget>

class QLabel;
class QToolButton;
struct AppState;

// The connection state in the main window's status bar: the port and what was met on it
// last ("/dev/ttyUSB0: connected"), and, while the SIM waits for its PIN, the button that
// asks for it.
class ConnectionBar : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionBar(const AppState& app, QWidget* parent = nullptr);

    void Show(const ConnectionStatus& status);

    QLabel* lblConnection;
    QToolButton* btUnlockSim;

signals:
    void unlockSimClicked();

private:
    const AppState& m_app;
};
