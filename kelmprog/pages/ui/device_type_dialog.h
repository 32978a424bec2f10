#pragma once
#include "pages/device_type.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
struct AppState;

// The device type dialog: the communicator model (cbPanel) and its firmware family
// (cbFirmware). It only answers; the main window applies the answer (ApplyDeviceType)
// and resets what a new type needs.
class TfrmCodInst : public QDialog {
    Q_OBJECT
public:
    TfrmCodInst(const AppState& app, QWidget* parent = nullptr);

    // What OK confirms.
    DeviceTypeChoice Choice() const { return m_choices.Result(); }

    // The help button; hidden while nothing is set.
    void SetHelp(std::function<void()> help);

    // Shows the dialog modally: the choice when confirmed with OK, nothing on cancel.
    static std::optional<DeviceTypeChoice> Ask(const AppState& app, QWidget* parent,
                                               std::function<void()> help = {});

private:
    void ShowChoices();

    DeviceTypeChoices m_choices;
    QComboBox* m_model;
    QComboBox* m_firmware;
    QPushButton* m_help;
    std::function<void()> m_onHelp;
};
