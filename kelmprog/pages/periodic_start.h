#pragma once
#include "config/image_types.h"

#include <cstdint>
#include <string_view>

// The periodic reports' boxes: a first date, a first time of day and an interval typed
// as days, hours and minutes, kept in the image as two moments and a count of minutes.

// What the interval boxes may hold; the days box keeps the count within the records'
// six digits (693 days, 23 hours and 59 minutes), though hours and minutes may carry it
// a little past.
inline constexpr int kIntervalDaysMax = 693;
inline constexpr int kIntervalHoursMax = 99;
inline constexpr int kIntervalMinutesMax = 99;

struct IntervalBoxes {
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
    friend bool operator==(const IntervalBoxes&, const IntervalBoxes&) = default;
};

IntervalBoxes SplitInterval(std::uint32_t minutes);
// The three boxes' texts back to minutes; an empty box (or one without a number) counts 0.
std::uint32_t JoinInterval(std::string_view days, std::string_view hours, std::string_view minutes);

// A picked date into a moment whose date part is what counts: its time of day stays.
void SetDatePart(TDateTime& moment, int year, int month, int day);
// A picked time into a moment whose time of day is what counts: its date and its
// seconds stay, so a moment only looked at comes back unchanged.
void SetHourMinute(TDateTime& moment, int hour, int minute);
