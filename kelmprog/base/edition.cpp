/*
 * Model name for a device type: 22 (kDeviceTypeI) gives ModelI, any other ModelA.
 */
#include "base/edition.h"

std::string ModelName(std::uint8_t tipoCentrale) {
    return tipoCentrale == 22 ? Edition::ModelI : Edition::ModelA;
}
