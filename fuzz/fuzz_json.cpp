// Image and customer JSON readers. Whatever one of them accepts must write back to JSON
// that reads to the very same record (compared through their JSON).
#include "config/customer_json.h"
#include "config/image_json.h"
#include "fuzz/fuzz_support.h"

#include <cstdint>
#include <string_view>

namespace {
template <class R, class Read, class Write> void RoundTrip(const Json& json, Read read, Write write) {
    R first;
    if (!read(json, first).empty())
        return;
    R second;
    if (!read(write(first), second).empty() || write(first) != write(second))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto json = ParseJsonText(text, error);
    if (!json)
        return 0;
    RoundTrip<Tag_GlobalBuffer>(*json, ImageFromJson, ImageToJson);
    RoundTrip<CustomerRecord>(*json, CustomerFromJson, CustomerToJson);
    // A refused document changes nothing; an accepted one holds only indexes in range.
    Tag_GlobalBuffer image = FuzzBaseImage();
    if (!ImageFromJson(*json, image).empty()) {
        if (!(image == FuzzBaseImage()))
            __builtin_trap();
        return 0;
    }
    CheckImageInvariants(image);
    return 0;
}
