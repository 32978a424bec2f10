/*
 * Converts between moments and local calendar dates written as ISO text. LocalTime splits a moment
 * into local fields with the platform's thread-safe call, and LocalMidnight turns a date back into
 * a moment through mktime; the public functions chain these two steps.
 */
#include "archive/archive_dates.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm LocalTime(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

std::chrono::system_clock::time_point LocalMidnight(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // -1 lets mktime decide whether daylight saving applies on that date, so the result is that
    // day's own midnight.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace

std::string IsoDate(std::chrono::system_clock::time_point moment) {
    const std::tm local = LocalTime(moment);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::chrono::system_clock::time_point FromIsoDate(const std::string& date) {
    // Another program may have written a time of day after the date: only the date counts.
    int year = 0, month = 0, day = 0;
    // The widths bound each field and any text after the day is ignored, so "2024-05-31T10:00"
    // reads 2024, 5, 31; only the ranges 1–12 and 1–31 are checked.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || month < 1 || month > 12 ||
        day < 1 || day > 31)
        return {};
    return LocalMidnight(year, month, day);
}

std::chrono::system_clock::time_point StartOfDay(std::chrono::system_clock::time_point moment) {
    const std::tm local = LocalTime(moment);
    return LocalMidnight(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
