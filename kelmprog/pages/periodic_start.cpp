/*
 * Converts the periodic reports' boxes to and from the image: the interval as a count of minutes
 * split into days, hours and minutes, and date or time picks folded into stored moments.
 */
#include "pages/periodic_start.h"

#include "common/text.h"
#include "config/date_time.h"

#include <charconv>

namespace {

int BoxValue(std::string_view text) {
    const std::string trimmed = TrimSpaces(std::string(text));
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Blank boxes, trailing junk ("1a"), negatives and numbers too big for int all count 0. " 12 "
    // counts 12 after trimming.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || value < 0)
        return 0;
    return value;
}

} // namespace

IntervalBoxes SplitInterval(std::uint32_t minutes) {
    // For example, 1505 minutes gives 1 day, 65 % 60 = 1 hour and 5 minutes. JoinInterval("1",
    // "1", "5") returns 1505.
    return {int(minutes / 1440), int(minutes % 1440 / 60), int(minutes % 60)};
}

std::uint32_t JoinInterval(std::string_view days, std::string_view hours, std::string_view minutes) {
    return std::uint32_t(BoxValue(days)) * 1440u + std::uint32_t(BoxValue(hours)) * 60u +
           std::uint32_t(BoxValue(minutes));
}

void SetDatePart(TDateTime& moment, int year, int month, int day) {
    DateTimeParts parts = DecodeDateTime(moment);
    // An unchanged pick leaves the moment exactly as stored, and an impossible date such as 30
    // February leaves it untouched.
    if (parts.Year == year && parts.Month == month && parts.Day == day)
        return;
    parts.Year = year;
    parts.Month = month;
    parts.Day = day;
    if (ValidDateTime(parts))
        moment = EncodeDateTime(parts);
}

void SetHourMinute(TDateTime& moment, int hour, int minute) {
    DateTimeParts parts = DecodeDateTime(moment);
    if (parts.Hour == hour && parts.Minute == minute)
        return;
    parts.Hour = hour;
    parts.Minute = minute;
    if (ValidDateTime(parts))
        moment = EncodeDateTime(parts);
}
