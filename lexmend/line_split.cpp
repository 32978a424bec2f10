/*
 * Splits LCD and panel lines into their editable text and a held-aside tail, and reads an LCD
 * destination line back as bare text. Both families go through SplitAt, whose 1-based Position is
 * what SaveRebuild later uses to put the tail back.
 */
#include "lexmend/line_split.h"

#include "common/text.h"

#include <algorithm>

namespace {
bool EndsLcdText(unsigned char c) {
    return c < 5 || c == 0xB3 || c == 0xB4 || c == 0xB5 || c == 0xDB || c == 0xDE;
}

// Text is line[textStart, stop). When stop lies inside the line, Position is the text's length + 1
// and Part takes at most kHeldAsideCapacity characters from stop, so a longer tail loses its end.
SplitLine SplitAt(std::string_view line, std::size_t textStart, std::size_t stop) {
    SplitLine split{std::string(line.substr(textStart, stop - textStart)), std::nullopt};
    if (stop < line.size())
        split.Held =
            HeldAside{int(split.Text.size()) + 1, std::string(line.substr(stop, kHeldAsideCapacity))};
    return split;
}
} // namespace

void ApplyFirstLineRule(std::string& line, std::string_view extension) {
    for (auto dot = line.find('.'); dot != std::string::npos; dot = line.find('.', dot + 1)) {
        // Fewer than three characters follow this dot, so no later dot can have three either, and
        // the scan ends.
        if (dot + 4 > line.size())
            return;
        if (ParseInt(std::string_view(line).substr(dot + 1, 3))) {
            // Only the first dot followed by three characters that ParseInt accepts is changed;
            // the dot and those three characters give way to extension as given.
            line.replace(dot, 4, extension);
            return;
        }
    }
}

bool IsCommentText(std::string_view text) {
    return text.starts_with("//");
}

SplitLine LcdSplit(std::string_view line) {
    if (IsCommentText(line))
        return {std::string(line), std::nullopt};
    // A line shorter than the three-character tag plus one character gives empty text and nothing
    // held.
    if (line.size() < 4)
        return {};
    const auto stop = std::find_if(line.begin() + 3, line.end(), [](char c) { return EndsLcdText(c); });
    return SplitAt(line, 3, std::size_t(stop - line.begin()));
}

std::string LcdDestinationText(std::string_view line) {
    std::string text = LcdSplit(line).Text;
    // An empty line already got empty text from LcdSplit, and a comment line is kept whole.
    if (line.empty() || IsCommentText(line))
        return text;
    const std::string trimmed = TrimSpaces(text);
    if (trimmed == "L16" || trimmed == "C16" || trimmed == "R16")
        return {};
    switch (line.front()) {
    case 'L':
        // For an all-blank text, npos + 1 is 0, so everything is erased; for R, the min keeps npos
        // within the text's size.
        text.erase(text.find_last_not_of(' ') + 1);
        break;
    case 'R':
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
        break;
    case 'C':
        text = trimmed;
        break;
    }
    return text;
}

SplitLine PanelSplit(std::string_view line) {
    const auto stop = std::find_if(line.begin(), line.end(), [](char c) { return (unsigned char)c > 'z'; });
    return SplitAt(line, 0, std::size_t(stop - line.begin()));
}
