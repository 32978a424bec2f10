#pragma once
#include <chrono>
#include <string>

// The master table keeps DataUltModifica as an ISO date ("2024-05-31"), the form SQLite's
// own date functions and the other programs read; the record holds a point in time.

// The local calendar date of a moment, as "YYYY-MM-DD".
std::string IsoDate(std::chrono::system_clock::time_point moment);
// Local midnight of an ISO date; the epoch for a text that is not one.
std::chrono::system_clock::time_point FromIsoDate(const std::string& date);
// Local midnight of the day of a moment.
std::chrono::system_clock::time_point StartOfDay(std::chrono::system_clock::time_point moment);
