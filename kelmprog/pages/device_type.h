#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QSettings;
struct AppState;

// The model and firmware family the installer states in the device type dialog
// (TfrmCodInst), and what confirming them does.
struct DeviceTypeChoice {
    std::uint8_t TipoCentrale = 0;
    std::string Rel_firmware;
};

// The dialog's two lists and the rules between them.
class DeviceTypeChoices {
public:
    enum Model : int { kModelA, kModelI };
    enum Firmware : int { kFirmware10, kFirmware11 };

    // Opens on the current device type; the firmware item whose first three characters
    // are those of the revision, else the first.
    DeviceTypeChoices(std::uint8_t tipoCentrale, std::string_view firmware);

    // The "-A" and "-I" model names of this edition.
    static std::vector<std::string> Models();
    // "1.0x" and "1.1x".
    static std::vector<std::string> Firmwares();

    int SelectedModel() const { return m_model; }
    int SelectedFirmware() const { return m_firmware; }
    // The "-I" model has one firmware family: choosing it, or another family while it is
    // chosen, puts the firmware back on "1.0x".
    void ChooseModel(int model);
    void ChooseFirmware(int firmware);

    // What OK stores: type 21 or 22 and revision "1.00" or "1.10".
    DeviceTypeChoice Result() const;

private:
    int m_model = kModelA;
    int m_firmware = kFirmware10;
};

// OK in the dialog: the current customer takes the type and revision, and both are
// saved as the defaults of the next start.
void ApplyDeviceType(AppState& app, QSettings& store, const DeviceTypeChoice& choice);
