// The INI reader and the branding file read through it: any bytes as PERSONAL.INI. What
// the reader gives back is what the file holds; the branding is either accepted with its
// check value or the built-in one.
#include "common/branding.h"
#include "common/ini.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::string& BrandingPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/kelm-fuzz-branding-XXXXXX";
        const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        return dir + "/PERSONAL.INI";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IniFile ini = IniFile::FromText(text);
    for (const char* section : {"Personal", "personal", "", "Main"})
        for (const char* key : {"KELM", "Password", "Logo", "Firm", "Modem", "AddressWeb", ""}) {
            const std::string value = ini.ReadString(section, key, "fallback");
            if (!ini.HasKey(section, key) && value != "fallback")
                std::abort();
            if (ini.HasKey(section, key) && value.size() > size)
                std::abort();
            (void)ini.ReadInteger(section, key, -1);
        }

    std::ofstream(BrandingPath(), std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));
    int password = 0;
    const Branding read = ReadBrandingFile(BrandingPath(), &password);
    const Branding loaded = LoadBranding(BrandingPath());
    if (loaded.Accepted !=
        BrandingCheck(read.DeviceTypeNames, read.Texts.Logo, read.Texts.Firm, read.Texts.Modem, password))
        std::abort();
    if (!loaded.Accepted && loaded.DeviceTypeNames != DefaultDeviceTypeNames())
        std::abort();
    return 0;
}
