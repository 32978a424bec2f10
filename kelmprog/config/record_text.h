#pragma once
#include "common/text.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Building blocks of the communicator's record texts. Positions are 0-based here;
// a reader never looks past the end of a text: a field whose characters are not
// all there is left as it was.

char FlagChar(std::uint8_t flag);
// Eight flag characters, bit 0 first.
std::string MaskFlags(std::uint8_t mask);
// The mask read back from eight flag characters at `at`: a bit whose character is
// present is set when isSet(c) says so; a bit whose character is missing (the text or the
// group ends first, at ";") keeps its value.
template <class IsSet>
std::uint8_t ReadMask(std::string_view text, std::size_t at, std::uint8_t mask, IsSet isSet) {
    for (int k = 0; k < 8; ++k) {
        if (at + k >= text.size() || text[at + k] == ';')
            break;
        if (isSet(text[at + k]))
            mask = std::uint8_t(mask | (1u << k));
        else
            mask = std::uint8_t(mask & ~(1u << k));
    }
    return mask;
}

// A user's text as it may stand inside a module command: a double quote would end its
// field early and a control character (a CR above all) would end the command and start
// another of the text's choosing, so neither is kept.
std::string CommandFieldText(std::string_view text);

// Decimal, padded on the left with "0" to the width (a longer value is written in full).
std::string Digits(std::uint64_t value, std::size_t width);
// A value that has to fit `width` digits so that what follows keeps its place.
std::uint64_t CapToDigits(std::uint64_t value, std::size_t width);
// A count written as a single digit: below 0 gives 0, above 9 gives 9.
int OneDigit(int value);

std::optional<char> CharAt(std::string_view text, std::size_t at);
// The digit at `at`, nullopt when the character is missing or not a digit.
std::optional<int> DigitAt(std::string_view text, std::size_t at);
// `length` characters at `at`, nullopt when the text is shorter.
std::optional<std::string_view> FieldAt(std::string_view text, std::size_t at, std::size_t length);
// Up to `length` characters at `at`; empty when `at` lies past the end.
std::string_view SubText(std::string_view text, std::size_t at, std::size_t length = std::string_view::npos);
// Only the digits 0..9, at least one; nullopt otherwise (no sign, no blanks).
std::optional<std::uint64_t> ParseDigits(std::string_view text);
