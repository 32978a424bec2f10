#pragma once
#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

// Asks for the SIM's PIN: up to six digits, the button enabled from four on. The PIN
// lives only in the field while the dialog is open.
class TfrmSbloccaPin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSbloccaPin(const AppState& ws, QWidget* parent = nullptr);

    // The PIN typed (Windows-1252), or nullopt when the dialog was closed otherwise.
    static std::optional<std::string> Ask(const AppState& ws, QWidget* parent = nullptr);
    std::string Pin() const;

    QLabel* Label1;
    QLineEdit* MaskEdit1;
    QPushButton* BitBtn1;

private:
    void UpdateButton();
};
