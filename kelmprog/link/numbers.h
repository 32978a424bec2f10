#pragma once
#include <optional>
#include <string>
#include <string_view>

// Versions are compared as real numbers; this absorbs the binary representation of "1.09".
inline constexpr double kVersionTolerance = 1e-9;

// A decimal real number ("1.05", "-2", ".5"), blanks around it allowed; nullopt otherwise.
std::optional<double> ParseReal(std::string_view text);

// "1.05": two decimals.
std::string FormatVersion(double version);

// The text between the first and the last double quote (empty when there are fewer than two).
std::string BetweenFirstAndLastQuote(std::string_view text);
// The text between the first and the second double quote.
std::string BetweenFirstTwoQuotes(std::string_view text);
