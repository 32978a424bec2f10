#pragma once
#include "config/image_types.h"

#include <chrono>
#include <cstdint>

// The image keeps moments as TDateTime (local time, no zone). These convert between
// that form and calendar fields with millisecond resolution.
struct DateTimeParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// Years 1 to 9999 of the proleptic Gregorian calendar.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

TDateTime EncodeDateTime(const DateTimeParts& parts);
// Values that are not finite or lie outside the years above are taken as the nearest bound.
DateTimeParts DecodeDateTime(TDateTime value);
// Whether the fields name a real moment (month length, leap years, 0..23 hours ...).
bool ValidDateTime(const DateTimeParts& parts);

// Days from 1 January 1970 to the date of the parts (negative before it).
std::int64_t DaysSince1970(const DateTimeParts& parts);

// Whole minutes from `from` to `to`, truncated; negative when `to` lies before `from`.
std::int64_t MinutesBetween(TDateTime from, TDateTime to);

// The local wall-clock time of a moment, and back.
TDateTime LocalDateTime(std::chrono::system_clock::time_point moment);
TDateTime NowDateTime();
