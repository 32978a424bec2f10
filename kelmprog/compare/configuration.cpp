/*
 * Works out which communicator model a configuration is read as, from a customer's device type and
 * firmware text, or from a fallback when there is no customer.
 */
#include "compare/configuration.h"

#include "common/firmware.h"

ModelKey ModelOf(std::uint8_t tipoCentrale, std::string_view firmware) {
    ModelKey model;
    model.VariantI = tipoCentrale == kDeviceTypeI;
    model.Firmware11 = !model.VariantI && RecordFamily(firmware) == FirmwareFamily::V11;
    return model;
}

ModelKey ModelOf(const CustomerRecord& customer) {
    return ModelOf(customer.TipoCentrale, customer.Rel_firmware.str());
}

ModelKey ModelOf(const Configuration& configuration, ModelKey fallback) {
    return configuration.Customer ? ModelOf(*configuration.Customer) : fallback;
}
