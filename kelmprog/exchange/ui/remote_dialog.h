#pragma once
#include "archive/customer_list.h"
#include "exchange/remote_programming.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DifferencesView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class Ui;
struct ExchangeState;

// Remote programming: lists the commands that reprogram an installed variant I
// communicator (all of them, or what differs from the archived customer it was last
// programmed with) and sends them by SMS through the connected communicator's module.
class TfrmProgRemota : public QDialog {
    Q_OBJECT
public:
    TfrmProgRemota(ExchangeState& ws, Ui& ui, QWidget* parent = nullptr);

    // The compare button (compare true) and the send-all button.
    void BuildRemoteCommands(bool compare);
    // The send button.
    void SendRemoteCommands();

    const std::vector<std::string>& Commands() const { return m_commands; }
    // How many of the commands the last sending got out (they are marked in the list).
    std::size_t SentCount() const { return m_sent; }
    std::optional<RemoteSendResult> LastResult() const { return m_lastResult; }

    // Asks for the remote unit's number; the number dialog by default.
    std::function<std::optional<std::string>()> askNumber;

    QLabel* Panel1;
    QTreeWidget* lvClienti;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    // What differs from the chosen customer, as the compare window lists it.
    DifferencesView* Differences;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

private:
    void FillCustomers();
    void ShowCommands();

    ExchangeState& m_ws;
    Ui& m_ui;
    CustomerList m_customers;
    std::vector<std::string> m_commands;
    std::optional<Comparison> m_compared;
    std::optional<RemoteSendResult> m_lastResult;
    std::size_t m_sent = 0;
};

// The main window's remote programming command: the dialog, modally.
void RemoteProgrammingDialog(ExchangeState& ws, Ui& ui, QWidget* parent);
