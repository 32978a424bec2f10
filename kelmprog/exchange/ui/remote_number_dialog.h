#pragma once
#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

// Asks for the phone number of the remote communicator, proposing the current
// customer's. Only what a phone number may hold can be typed: the number goes into a
// module command.
class TfrmChiamataRemota : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChiamataRemota(const AppState& ws, QWidget* parent = nullptr);

    // The number confirmed (Windows-1252), or nullopt when the dialog was closed otherwise.
    static std::optional<std::string> Ask(const AppState& ws, QWidget* parent = nullptr);
    std::string Number() const;

    QLabel* Label1;
    QLineEdit* MaskEdit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;

private:
    void UpdateButton();
};

// The customer's number as the dialog proposes it: what a phone number may not hold
// (blanks, dashes, slashes) left out.
std::string ProposedRemoteNumber(const std::string& customerNumber);
