/*
 * Reads firmware revision texts as numbers and sorts them into the two communicator families,
 * allowing for the binary rounding of two-decimal values.
 */
#include "common/firmware.h"

#include "common/text.h"

#include <charconv>
#include <string>

namespace {
// Revisions are written with two decimals; this absorbs the binary error of reading them.
constexpr double kTolerance = 1e-9;
} // namespace

std::optional<double> FirmwareNumber(std::string_view revision) {
    std::string text = TrimSpaces(revision);
    for (auto& c : text)
        if (c == ',')
            c = '.';
    // Signs are refused up front because from_chars would accept a leading minus.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be the number: "1.10a" gives nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<FirmwareFamily> FirmwareFamilyOfNumber(double value) {
    // Bounds are inclusive within the tolerance, so 1.09 and 1.10 each find a family while 1.095
    // falls between them and gets nullopt.
    if (value >= 1.00 - kTolerance && value <= 1.09 + kTolerance)
        return FirmwareFamily::V10;
    if (value >= 1.10 - kTolerance && value <= 1.19 + kTolerance)
        return FirmwareFamily::V11;
    return std::nullopt;
}

std::optional<FirmwareFamily> FirmwareFamilyOf(std::string_view revision) {
    const auto value = FirmwareNumber(revision);
    return value ? FirmwareFamilyOfNumber(*value) : std::nullopt;
}

FirmwareFamily RecordFamily(std::string_view revision) {
    return FirmwareFamilyOf(revision).value_or(FirmwareFamily::V10);
}

bool FirmwareAtLeast(std::string_view revision, double least) {
    const auto value = FirmwareNumber(revision);
    // An unreadable revision is never at least anything; "1.10" against 1.10 is true despite
    // rounding.
    return value && *value >= least - kTolerance;
}
