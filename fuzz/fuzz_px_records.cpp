// Variant I PX records: the input is split at line feeds into PX1, PX2, ...; a line that
// is just "\x01" stands for a record that was not found.
#include "config/records_i.h"
#include "fuzz/fuzz_support.h"

#include "common/language_table.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    PxRecords records;
    for (int n = 0; n < kPxRecords && !rest.empty(); ++n) {
        const auto end = rest.find('\n');
        const auto line = rest.substr(0, end);
        if (line != "\x01")
            records[n] = std::string(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    Tag_GlobalBuffer image = FuzzBaseImage();
    ParsePxRecords(image, records);
    CheckImageInvariants(image);
    // Whatever was read must build again.
    (void)BuildPxRecords(image);
    return 0;
}
