// Variant I phone-book reply line, applied with both entry maps.
#include "config/phone_book_i.h"
#include "fuzz/fuzz_support.h"

#include "common/language_table.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const PhoneBookLine decoded = ParsePhoneBookLine(line);
    if (decoded.Number.size() > line.size() || decoded.Label.size() > line.size())
        __builtin_trap();
    for (const auto module : {PhoneModule::Motorola, PhoneModule::Ericsson}) {
        Tag_GlobalBuffer image = FuzzBaseImage();
        ApplyPhoneBookLine(image, decoded, module);
        CheckImageInvariants(image);
        // Whatever landed in the image can be written again.
        (void)BuildPhoneBookEntriesI(image, module, 46000.0);
        (void)BuildRemotePhoneEntries(image);
    }
    (void)PxPointerRecord(decoded);
    return 0;
}
