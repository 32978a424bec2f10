/*
 * Turns an edited destination text back into the line its file stores, and tells how much of a
 * text that line will keep. SaveRebuild puts a held-aside part back at its recorded position and,
 * for LCD layout, cuts the line to the tag's width and aligns it after the tag. SaveRoom follows
 * the same steps to count the characters that survive.
 */
#include "lexmend/layout.h"

#include "common/text.h"
#include "lexmend/line_split.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr int kDefaultWidth = 16;

// Example: "AB" at width 6 gets two blanks on each side, "  AB  "; a text at least width long gets
// no margin, and the substr keeps its first width characters.
std::string Centre(std::string_view line, std::size_t width) {
    const std::string trimmed = TrimSpaces(line);
    const std::size_t margin = trimmed.size() < width ? (width - trimmed.size()) / 2 : 0;
    std::string centred = std::string(margin, ' ') + trimmed + std::string(margin, ' ');
    return centred.substr(0, width);
}
} // namespace

// The digits at index 1 and 2 give the width: "C08" is 8, while "L2" or "Lx0" fall back to 16.
int LcdWidth(std::string_view tag) {
    if (tag.size() < 3 || !std::isdigit((unsigned char)tag[1]) || !std::isdigit((unsigned char)tag[2]))
        return kDefaultWidth;
    return (tag[1] - '0') * 10 + (tag[2] - '0');
}

std::string SaveRebuild(std::string_view text, const TrailingEntry* held, std::string_view key, bool layout) {
    std::string line =
        held ? std::string(text.substr(0, std::size_t(std::max(held->Position - 1, 0)))) + held->Part
             : std::string(text);
    if (!layout || key.empty())
        return line;
    const std::size_t width = std::size_t(LcdWidth(key));
    // Comment lines keep their full length; any other line is cut before the aligners pad it back
    // to width.
    if (!IsCommentText(line) && line.size() > width)
        line.resize(width);
    // A tag whose first letter is not C, L or R returns the cut line without the tag.
    switch (key.front()) {
    case 'C':
        return std::string(key) + Centre(line, width);
    case 'L':
        return std::string(key) + PadRight(line, width, ' ');
    case 'R':
        return std::string(key) + PadLeft(line, width, ' ');
    }
    return line;
}

std::optional<std::size_t> SaveRoom(std::string_view text, const TrailingEntry* held, std::string_view key,
                                    bool layout) {
    std::optional<std::size_t> room;
    if (held)
        room = std::size_t(std::max(held->Position - 1, 0));
    if (!layout || key.empty())
        return room;
    // The width cut spares a line that begins with "//", whatever makes it begin so.
    const std::string_view part = held ? std::string_view(held->Part) : std::string_view();
    // The line's first two characters come from the text up to room and then from the part; with
    // room 0 they are all the part's.
    std::string start(text.substr(0, std::min<std::size_t>(room.value_or(2), 2)));
    if (start.size() < 2)
        start += part.substr(0, 2 - start.size());
    if (IsCommentText(start))
        return room;
    const std::size_t width = std::size_t(LcdWidth(key));
    // Example: width 16 and a 4-character part leave 12; with a held Position of 6 the result is
    // min(5, 12) = 5.
    const std::size_t widthRoom = width > part.size() ? width - part.size() : 0;
    return room ? std::min(*room, widthRoom) : widthRoom;
}
