#pragma once
#include <cstdint>
#include <string>

// The product edition this program is built as.
namespace Edition {
inline constexpr const char* Title = "VR7214";
inline constexpr const char* ModelA = "VR7214-A";
inline constexpr const char* ModelI = "VR7214-I";
inline constexpr const char* ArchivePart = "VR7214";
inline constexpr const char* ManualFile = "VR7214.PDF";
inline constexpr const char* ReleaseLine = "Release 1.0 Version 1";
inline constexpr const char* WebAddress = "https://www.kelm-security.example/";
} // namespace Edition

// The model name shown for a device type: the edition's own names for its two models.
std::string ModelName(std::uint8_t tipoCentrale);
