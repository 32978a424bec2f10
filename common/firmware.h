#pragma once
#include <optional>
#include <string_view>

// The firmware revision is a text such as "1.00", read as a decimal number.
// Variant A communicators come in two families: 1.00 to 1.09 and 1.10 to 1.19.
enum class FirmwareFamily { V10, V11 };

// The revision as a number; nullopt when the text is not one ("," is taken as the point too).
std::optional<double> FirmwareNumber(std::string_view revision);
// The family the revision belongs to, nullopt outside both.
std::optional<FirmwareFamily> FirmwareFamilyOf(std::string_view revision);
std::optional<FirmwareFamily> FirmwareFamilyOfNumber(double version);
// The family whose records a revision gets: 1.1x only for 1.10 to 1.19, anything else is
// given the smaller 1.0x set.
FirmwareFamily RecordFamily(std::string_view revision);
// Whether the revision is at least the given one (the pages ask for 1.10).
bool FirmwareAtLeast(std::string_view revision, double least);
