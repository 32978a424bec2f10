/*
 * Integer reading with limits, text lookup in lists and line-break removal, for the editing pages.
 */
#include "config/page_helpers.h"

#include "common/text.h"

int ParseIntClamped(std::string_view text, int fallback, int min, int max) {
    const int value = ParseIntOr(TrimSpaces(text), fallback);
    // With fallback 0 and a range of 1..9, the text "0" gives 0, while "12" gives 9.
    if (value == fallback)
        return value;
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

ClampedEdit ClampEditText(std::string_view text, bool masked, int min, int max) {
    // Text that is not a number gives -1, so with min 0 the box is replaced by 0; "300" with max
    // 255 becomes 255, replaced.
    const int value = ParseIntOr(masked ? TrimSpaces(text) : std::string(text), -1);
    if (value < min)
        return {min, true};
    if (value > max)
        return {max, true};
    return {value, false};
}

int IndexOfText(const std::vector<std::string>& list, std::string_view text, std::size_t prefixLength,
                bool zeroIfMissing) {
    const std::string_view wanted = prefixLength ? text.substr(0, prefixLength) : text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view item =
            prefixLength ? std::string_view(list[i]).substr(0, prefixLength) : list[i];
        if (item == wanted)
            return int(i);
    }
    return zeroIfMissing ? 0 : -1;
}

std::string StripLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            result += c;
    return result;
}
