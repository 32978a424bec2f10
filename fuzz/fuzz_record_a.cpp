// Variant A record reader: the first byte picks the record and the firmware family.
#include "config/records_a.h"
#include "fuzz/fuzz_support.h"

#include "common/language_table.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int k = data[0] % kRecordsA + 1;
    const auto family = (data[0] / kRecordsA) % 2 ? FirmwareFamily::V11 : FirmwareFamily::V10;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Tag_GlobalBuffer image = FuzzBaseImage();
    (void)HasRecordFormA(k, text, family);
    ParseRecordA(image, k, text, family);
    CheckImageInvariants(image);
    // Whatever was read must build again.
    const auto records = BuildRecordsA(image, family);
    if (int(records.size()) != RecordCountA(family))
        __builtin_trap();
    return 0;
}
