#pragma once
#include "exchange/remote_programming.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
struct AppState;

// The progress of a remote programming: which command goes out now, how many are done,
// and a button that stops the sending before the next message (closing the window or
// Escape does the same). It blocks the other windows while it is up.
class RemoteSendProgress : public QDialog {
    Q_OBJECT
public:
    RemoteSendProgress(const AppState& ws, std::size_t total, QWidget* parent = nullptr);

    // What the sending reports to and asks of this window.
    RemoteSendWatch Watch();
    bool Cancelled() const { return m_cancelled; }

    QLabel* lblCount;
    QLabel* lblCommand;
    QProgressBar* Gauge1;
    QPushButton* btnCancel;

public slots:
    void reject() override;

private:
    void Sending(std::size_t index, const std::string& command);

    std::size_t m_total;
    bool m_cancelled = false;
};
