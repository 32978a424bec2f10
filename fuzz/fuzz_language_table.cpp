// A language file as an installer may drop it into LANGUAGE: any bytes at all.
#include "common/language_table.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LanguageTable table;
    table.AssignText(text);
    // Whatever a lookup finds must be the tail of a line of the file.
    for (int n : {1, 2, 5, 119, 1124, 99999, 100000}) {
        const std::string found = table.Text(n);
        if (found.size() > size || text.find(found) == std::string_view::npos)
            __builtin_trap();
    }
    return 0;
}
