#pragma once
#include "base/ui_seam.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppState;

// Asks for the SIM's PIN: up to six digits, the button enabled from four on. Above the
// field it says when the last PIN was refused and how many attempts the SIM has left, where
// the module tells. The PIN lives only in the field while the dialog is open.
class TfrmSbloccaPin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSbloccaPin(const AppState& ws, QWidget* parent = nullptr, const PinQuestion& question = {});

    // The PIN typed (Windows-1252), or nullopt when the dialog was closed otherwise.
    static std::optional<std::string> Ask(const AppState& ws, QWidget* parent = nullptr,
                                          const PinQuestion& question = {});
    std::string Pin() const;

    QLabel* Label1;
    QLabel* lblAttempts; // the refusal and the attempts left; hidden when there is nothing to say
    QLineEdit* MaskEdit1;
    QPushButton* BitBtn1;

private:
    void UpdateButton();
};
