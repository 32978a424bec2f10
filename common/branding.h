#pragma once
#include <array>
#include <cstdint>
#include <string>

// The distributor's branding file ".\PERSONAL.INI": display names of the maker's
// device-type codes and a few branding texts, accepted only with a matching check value.

inline constexpr int kDeviceTypeCount = 53;
using DeviceTypeNameTable = std::array<std::string, kDeviceTypeCount>;

struct BrandingTexts {
    std::string Logo;
    std::string LogoSoft;
    std::string AddressWeb;
    std::string Modem = "PalvoMod";
    std::string Firm = "Quorvan Security srl";
};

struct Branding {
    DeviceTypeNameTable DeviceTypeNames;
    BrandingTexts Texts;
    bool Accepted = false;
};

inline constexpr const char* kBrandingFile = "PERSONAL.INI";
inline constexpr const char* kBrandingSection = "Personal";

// The built-in names, used when the file is missing or rejected.
DeviceTypeNameTable DefaultDeviceTypeNames();

// The branding file's key for a device-type code, or nullptr for codes it cannot rename.
const char* DeviceTypeKey(int code);

// CRC-8 (polynomial 0x07, initial value 0, no reflection) over the 53 names in code
// order, then Logo, Firm and Modem, each text followed by one zero byte. Distributors
// compute it with "kelmctl branding check-value FILE".
std::uint8_t BrandingCheckValue(const DeviceTypeNameTable& names, const std::string& logo,
                                const std::string& firm, const std::string& modem);

bool BrandingCheck(const DeviceTypeNameTable& names, const std::string& logo, const std::string& firm,
                   const std::string& modem, int password);

// Reads the file at path; a missing or rejected file gives the defaults.
Branding LoadBranding(const std::string& path);

// What the file says, before the check decides (for tools that sign a file).
Branding ReadBrandingFile(const std::string& path, int* password);
