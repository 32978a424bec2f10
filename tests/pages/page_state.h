#pragma once
#include "config/image_state.h"

#include <cstdint>
#include <string>

// The configuration part of the program's state, in English, reset to the defaults of
// a device type and firmware, with the phone-book size the page tree gives that type.
struct PageState final : ImageState {
    explicit PageState(std::uint8_t tipoCentrale, const std::string& firmware = "1.10");
};
