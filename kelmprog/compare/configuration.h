#pragma once
#include "base/customer_record.h"
#include "config/image_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which fields a communicator model has and keeps: the variant and, for variant A, the
// firmware family (1.10 to 1.19 brought the SMS, the service inputs and the reserved outputs).
struct ModelKey {
    bool VariantI = false;
    bool Firmware11 = false;
    friend bool operator==(const ModelKey&, const ModelKey&) = default;
};
ModelKey ModelOf(std::uint8_t tipoCentrale, std::string_view firmware);
ModelKey ModelOf(const CustomerRecord& customer);

// One configuration to compare or print: the image, and the customer it belongs to when
// the place it came from has one (the archive, a version, a customer file).
struct Configuration {
    Tag_GlobalBuffer Image;
    std::optional<CustomerRecord> Customer;
    std::string Note; // Windows-1252, as the archive keeps it
    // What the windows and the terminal call it (UTF-8): "Rossi", a file's name.
    std::string Label;
};

// The model a configuration is read as: its customer's, or the fallback (the current
// customer's) for a bare image.
ModelKey ModelOf(const Configuration& configuration, ModelKey fallback);
