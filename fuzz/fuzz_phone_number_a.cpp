// Variant A phone-book reply line.
#include "config/records_a.h"

#include <cstdint>
#include <string_view>

// Traps when the parsed number is longer than its line or keeps a double quote, so the fuzzer
// keeps that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string number = ParsePhoneNumberA(line);
    if (number.size() > line.size() || number.find('"') != std::string::npos)
        __builtin_trap();
    return 0;
}
