#pragma once
#include <string>
#include <string_view>
#include <vector>

// Small rules the editing pages share.

// Blanks stripped, read as an integer; text that is not a number gives the default.
// A value equal to the default comes back as it is, even outside min..max.
int ParseIntClamped(std::string_view text, int fallback, int min, int max);

// The rule behind ClampEditValue: the box's text read as an integer (-1 when it is not one;
// blanks stripped only for a masked box) and brought into min..max. `replaced` tells the
// box to take the new text, beep and select it.
struct ClampedEdit {
    int value = 0;
    bool replaced = false;
};
ClampedEdit ClampEditText(std::string_view text, bool masked, int min, int max);

// Index of the first item equal to the text, comparing only the first prefixLength
// characters of both when prefixLength is not 0; -1 (or 0 with zeroIfMissing) when none.
int IndexOfText(const std::vector<std::string>& list, std::string_view text, std::size_t prefixLength,
                bool zeroIfMissing);

// The text without its CR and LF characters.
std::string StripLineBreaks(std::string_view text);
