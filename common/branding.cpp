/*
 * Maps the maker's device-type codes to branding-file keys and built-in names, reads the branding
 * file, and accepts it only when its Password value equals a CRC-8 over all the names and three of
 * its texts. Otherwise the built-in names and default texts are used.
 */
#include "common/branding.h"

#include "common/files.h"
#include "common/ini.h"

namespace {

struct DeviceTypeRow {
    int code;
    const char* key; // nullptr: the file cannot rename it
    const char* name;
};

// Codes 21 and 22 share the key "KELM": a branded file names both models alike.
constexpr DeviceTypeRow kDeviceTypes[] = {
    {0, "8ZONEPLASTICA", "Vintrax"},
    {1, "80ZONE", "Palvo"},
    {2, "40ZONE", "Melvane40-Palvo840"},
    {3, "300ZONE", "QYX 300"},
    {4, "300ZONEVDS", "QYX 300 VDS"},
    {5, "100ZONE", "QYX 100"},
    {9, "SARNEL3", "Sarnel3"},
    {10, "8ZONEPLASTICA2", "Melvane8L-Palvo8L-NC2"},
    {11, "8ZONEMETALLO", "Palvo8-Melvane8"},
    {12, "4ZONEMETALLO", "Palvo4-Melvane4"},
    {20, "DRAXO", "DRAXO"},
    {21, "KELM", "KELM-A"},
    {22, "KELM", "KELM-I"},
    {23, "4ZONE", "QYX4"},
    {24, "8ZONE", "QYX8"},
    {25, "8ZONEL", "QYX8G"},
    {26, "32ZONE", "QYX32"},
    {27, "32ZONEL", "QYX32G"},
    {28, "8ZONEW", "QYX8 W"},
    {29, "8ZONELW", "QYX8G W"},
    {50, nullptr, "Q725 - 2"},
    {51, nullptr, "Q725 - 4"},
    {52, nullptr, "Q725 - 8"},
};

// The CRC is processed MSB-first and continues from the crc passed in. A zero byte after each text
// marks where one text ends, so "ab" then "c" gives a different result from "a" then "bc".
// Starting from 0, an empty text feeds one zero byte and leaves 0.
std::uint8_t Crc8(std::uint8_t crc, const std::string& text) {
    auto feed = [&crc](std::uint8_t byte) {
        crc ^= byte;
        for (int i = 0; i < 8; ++i)
            crc = std::uint8_t((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    };
    for (unsigned char c : text)
        feed(c);
    feed(0);
    return crc;
}

} // namespace

// Codes without a row stay empty strings.
DeviceTypeNameTable DefaultDeviceTypeNames() {
    DeviceTypeNameTable names;
    for (const auto& row : kDeviceTypes)
        names[row.code] = row.name;
    return names;
}

const char* DeviceTypeKey(int code) {
    for (const auto& row : kDeviceTypes)
        if (row.code == code)
            return row.key;
    return nullptr;
}

std::uint8_t BrandingCheckValue(const DeviceTypeNameTable& names, const std::string& logo,
                                const std::string& firm, const std::string& modem) {
    std::uint8_t crc = 0;
    // All 53 entries enter the CRC in code order, empty ones included, and each empty one still
    // feeds its zero byte.
    for (const auto& name : names)
        crc = Crc8(crc, name);
    for (const auto* text : {&logo, &firm, &modem})
        crc = Crc8(crc, *text);
    return crc;
}

bool BrandingCheck(const DeviceTypeNameTable& names, const std::string& logo, const std::string& firm,
                   const std::string& modem, int password) {
    // The password is an int compared against an 8-bit value, so anything outside 0..255, such as
    // the -1 read for a missing key, never matches.
    return password == BrandingCheckValue(names, logo, firm, modem);
}

Branding ReadBrandingFile(const std::string& path, int* password) {
    const IniFile ini = IniFile::Load(path);
    Branding branding;
    // Codes 21 and 22 read the same key, rows without a key keep an empty name, and a missing key
    // gives an empty name.
    for (const auto& row : kDeviceTypes)
        if (row.key)
            branding.DeviceTypeNames[row.code] = ini.ReadString(kBrandingSection, row.key, "");
    const BrandingTexts defaults;
    auto& t = branding.Texts;
    t.Logo = ini.ReadString(kBrandingSection, "Logo", defaults.Logo);
    t.LogoSoft = ini.ReadString(kBrandingSection, "LogoSoft", defaults.LogoSoft);
    t.AddressWeb = ini.ReadString(kBrandingSection, "AddressWeb", defaults.AddressWeb);
    t.Modem = ini.ReadString(kBrandingSection, "Modem", defaults.Modem);
    t.Firm = ini.ReadString(kBrandingSection, "Firm", defaults.Firm);
    if (password)
        *password = ini.ReadInteger(kBrandingSection, "Password", -1);
    return branding;
}

Branding LoadBranding(const std::string& path) {
    if (FileExists(path)) {
        int password = -1;
        Branding branding = ReadBrandingFile(path, &password);
        const auto& t = branding.Texts;
        // A rejected file is dropped whole, texts included. The result then has the built-in
        // names, the default texts, and Accepted left false.
        if (BrandingCheck(branding.DeviceTypeNames, t.Logo, t.Firm, t.Modem, password)) {
            branding.Accepted = true;
            return branding;
        }
    }
    Branding defaults;
    defaults.DeviceTypeNames = DefaultDeviceTypeNames();
    return defaults;
}
