// A language pack as it may be dropped into LANGUAGE/: any bytes, unpacked at start. Only
// the language's own folder may receive files, and a pack is either unpacked (and gone) or
// refused, said so once and set aside beside itself.
#include "base/language_packs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        char pattern[] = "/tmp/kelm-fuzz-packs-XXXXXX";
        return fs::path(::mkdtemp(pattern) ? pattern : "/tmp/kelm-fuzz-packs");
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Root() / "LANGUAGE";
    std::error_code ec;
    fs::remove_all(Root(), ec);
    fs::create_directories(dir);
    const fs::path pack = dir / "Italiano.CMP";
    std::ofstream(pack, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    const fs::path aside = dir / (std::string("Italiano.CMP") + kRefusedPackSuffix);
    const UnpackResult result = UnpackLanguagePacksIn(dir.string());
    if (result.PacksUnpacked + int(result.Errors.size()) != 1)
        std::abort();
    if (fs::exists(pack) || fs::exists(aside) != !result.Errors.empty())
        std::abort(); // unpacked packs go, refused ones are set aside
    // Nothing outside the language's folder, and nothing but files inside it.
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
        if (entry.path() == dir)
            continue;
        const fs::path relative = fs::relative(entry.path(), dir);
        if (entry.path() == aside || relative == "Italiano")
            continue;
        if (relative.begin()->string() != "Italiano" || !entry.is_regular_file() ||
            std::distance(relative.begin(), relative.end()) != 2)
            std::abort();
    }
    return 0;
}
