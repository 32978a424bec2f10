/*
 * Converts between TDateTime and calendar fields. A TDateTime is a double that counts days from 30
 * December 1899, with the time of day as the fraction. Dates go through an integer count of days
 * from 1 January 1970, shifted by kDelphiEpoch; times go through whole milliseconds into the day.
 * Split clamps any TDateTime to years 1 to 9999 and rounds it to milliseconds. Decoding and minute
 * differences both use Split, so they agree on the same instant.
 */
#include "config/date_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day number of 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kDelphiEpoch = -25'569;

// Days since 1 January 1970 of a civil date (any year).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so 29 February is the last day of its year. January and
    // February therefore belong to the year before, and each 400-year era of 146097 days repeats
    // exactly.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 1 January 1970: y becomes 1969, era is 4, yoe is 369, doy is 306 and doe is
    // 135080. Then 4 × 146097 + 135080 = 719468, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based year. Subtracting 146096 before
// dividing rounds the era down for negative counts, which keeps doe within 0..146096.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// The first and last allowed TDateTime day numbers. Subtracting the negative epoch adds 25569,
// which turns days from 1970 into days from 30 December 1899.
constexpr std::int64_t kFirstDay = DaysFromCivil(kFirstYear, 1, 1) - kDelphiEpoch;
constexpr std::int64_t kLastDay = DaysFromCivil(kLastYear, 12, 31) - kDelphiEpoch;

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year and 1900 is not. The month must be 1..12; ValidDateTime
    // checks that first, and && stops at the first false test.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Whole days and the milliseconds into the last one, the way the date and time parts split.
void Split(TDateTime value, std::int64_t& days, std::int64_t& ms) {
    // NaN and infinities become 0, which is midnight of 30 December 1899. The clamp then keeps the
    // value between 1 January of year 1 and the last millisecond of 31 December 9999.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, double(kFirstDay), double(kLastDay + 1) - 1.0 / kMsPerDay);
    const double whole = std::floor(value);
    days = static_cast<std::int64_t>(whole);
    // Example: 1.75 gives days 1 and ms 64,800,000, which is 18:00. Floor rather than truncation
    // keeps the fraction non-negative for values below zero.
    ms = std::llround((value - whole) * kMsPerDay);
    // A fraction within half a millisecond of the next midnight rounds to a whole day. It is
    // carried into days so that ms stays within 0..86,399,999.
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
}

std::int64_t TotalMs(TDateTime value) {
    std::int64_t days = 0, ms = 0;
    Split(value, days, ms);
    return days * kMsPerDay + ms;
}

} // namespace

TDateTime EncodeDateTime(const DateTimeParts& p) {
    // No check is made here, so fields out of range are encoded as given. Example: 1 January 1970
    // at 12:00 is 25569 days plus 43,200,000 / 86,400,000, which gives 25569.5.
    const std::int64_t days = DaysFromCivil(p.Year, unsigned(p.Month), unsigned(p.Day)) - kDelphiEpoch;
    const std::int64_t ms = ((std::int64_t(p.Hour) * 60 + p.Minute) * 60 + p.Second) * 1000 + p.Millisecond;
    return double(days) + double(ms) / double(kMsPerDay);
}

DateTimeParts DecodeDateTime(TDateTime value) {
    std::int64_t days = 0, ms = 0;
    Split(value, days, ms);
    DateTimeParts p;
    CivilFromDays(days + kDelphiEpoch, p.Year, p.Month, p.Day);
    // Example: ms 45,296,789 gives 12:34:56.789. Hour stays below 24 because Split keeps ms under
    // one day.
    p.Millisecond = int(ms % 1000);
    p.Second = int(ms / 1000 % 60);
    p.Minute = int(ms / 60'000 % 60);
    p.Hour = int(ms / 3'600'000);
    return p;
}

bool ValidDateTime(const DateTimeParts& p) {
    return p.Year >= kFirstYear && p.Year <= kLastYear && p.Month >= 1 && p.Month <= 12 && p.Day >= 1 &&
           p.Day <= DaysInMonth(p.Year, p.Month) && p.Hour >= 0 && p.Hour <= 23 && p.Minute >= 0 &&
           p.Minute <= 59 && p.Second >= 0 && p.Second <= 59 && p.Millisecond >= 0 && p.Millisecond <= 999;
}

std::int64_t DaysSince1970(const DateTimeParts& p) {
    return DaysFromCivil(p.Year, unsigned(p.Month), unsigned(p.Day));
}

// Both ends are clamped and rounded by Split. Division truncates toward zero, so a moment 90
// seconds earlier gives -1, not -2.
std::int64_t MinutesBetween(TDateTime from, TDateTime to) {
    return (TotalMs(to) - TotalMs(from)) / 60'000;
}

TDateTime LocalDateTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(moment.time_since_epoch()).count();
    // Floor division for moments before 1970: ms -1500 gives seconds -2 here and millisecond 500
    // below.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm local{};
    // localtime_r applies the machine's zone and daylight saving; the resulting parts carry no
    // zone.
    localtime_r(&seconds, &local);
    // tm_sec can be 60 on a leap second; it is capped at 59 so the parts stay a valid moment.
    DateTimeParts p{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    std::min(local.tm_sec, 59),
                    int(((ms % 1000) + 1000) % 1000)};
    return EncodeDateTime(p);
}

TDateTime NowDateTime() {
    return LocalDateTime(std::chrono::system_clock::now());
}
