/*
 * Refuses language names that are empty, end in a dot, contain "..", name a Windows device, or
 * hold control or forbidden characters, so that a name stays one plain folder and file name.
 */
#include "lexmend/safe_name.h"

#include "common/text.h"

namespace {
constexpr std::string_view kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};

// Windows opens the device for these names whatever extension follows.
bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts, trimmed and upper-cased, so "con.txt" and "
    // Com1.ln3" are refused as well.
    const std::string upper = UpperAscii(TrimSpaces(name.substr(0, name.find('.'))));
    for (auto device : kDeviceNames)
        if (upper == device)
            return true;
    for (auto device : kNumberedDevices)
        if (upper.size() == device.size() + 1 && upper.starts_with(device) && upper.back() >= '0' &&
            upper.back() <= '9')
            return true;
    return false;
}
} // namespace

bool IsSafeLanguageName(std::string_view name) {
    // Spaces at either end are dropped before every check.
    const std::string trimmed = TrimSpaces(name);
    if (trimmed.empty() || trimmed.ends_with('.') || trimmed.find("..") != std::string::npos ||
        IsDeviceName(trimmed))
        return false;
    for (unsigned char c : trimmed) {
        if (c < 0x20)
            return false;
        if (std::string_view("/\\:<>\"|?*").find(char(c)) != std::string_view::npos)
            return false;
    }
    return true;
}
