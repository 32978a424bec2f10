/*
 * Turns a stored device type and firmware revision into the two list selections of the device type
 * dialog, and back again. The constructor picks the firmware item from the revision's first three
 * characters and the model from the type. ChooseModel and ChooseFirmware then keep the pair
 * consistent. Result rebuilds a type and a full two-decimal revision. ApplyDeviceType copies that
 * result to the current customer and to the Device settings group.
 */
#include "pages/device_type.h"

#include "base/app_state.h"
#include "base/customer_record.h"
#include "base/edition.h"
#include "base/settings.h"

#include <array>

namespace {

// The revisions the two firmware items stand for, with two decimals.
constexpr std::array<const char*, 2> kRevisions = {"1.00", "1.10"};
constexpr std::size_t kFamilyPrefix = 3; // "1.0", "1.1"

std::string Revision(int firmware) {
    // kRevisions is indexed with no check, so firmware must be 0 or 1, the values of kFirmware10
    // and kFirmware11.
    return kRevisions[std::size_t(firmware)];
}

} // namespace

DeviceTypeChoices::DeviceTypeChoices(std::uint8_t tipoCentrale, std::string_view firmware) {
    const std::vector<std::string> firmwares = Firmwares();
    for (std::size_t i = 0; i < firmwares.size(); ++i)
        if (firmware.substr(0, kFamilyPrefix) == std::string_view(firmwares[i]).substr(0, kFamilyPrefix)) {
            m_firmware = int(i);
            break;
        }
    // Any type other than kDeviceTypeI opens on model A.
    m_model = tipoCentrale == kDeviceTypeI ? kModelI : kModelA;
}

std::vector<std::string> DeviceTypeChoices::Models() {
    return {ModelName(kDeviceTypeA), ModelName(kDeviceTypeI)};
}

std::vector<std::string> DeviceTypeChoices::Firmwares() {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < kRevisions.size(); ++i)
        items.push_back(Revision(int(i)).substr(0, kFamilyPrefix) + "x");
    return items;
}

void DeviceTypeChoices::ChooseModel(int model) {
    m_model = model == kModelI ? kModelI : kModelA;
    if (m_model == kModelI)
        m_firmware = kFirmware10;
}

void DeviceTypeChoices::ChooseFirmware(int firmware) {
    m_firmware = m_model == kModelI || firmware != kFirmware11 ? kFirmware10 : kFirmware11;
}

DeviceTypeChoice DeviceTypeChoices::Result() const {
    return {m_model == kModelI ? kDeviceTypeI : kDeviceTypeA, Revision(m_firmware)};
}

void ApplyDeviceType(AppState& app, QSettings& store, const DeviceTypeChoice& choice) {
    app.CurrentCustomer.TipoCentrale = choice.TipoCentrale;
    app.CurrentCustomer.Rel_firmware = choice.Rel_firmware;
    app.Settings.TipoCentrale = choice.TipoCentrale;
    app.Settings.Firmware = choice.Rel_firmware;
    // Only the Device group is written, so other unsaved settings stay as they were in the store.
    WriteSettingsGroup(store, app.Settings, SettingsGroup::Device);
}
