#pragma once
#include <optional>
#include <string>
#include <string_view>

// How the lines of the LCD and panel families split into the text the grid shows and
// the special characters (display glyphs, control codes) held aside to be written back
// after the translated text.

inline constexpr std::size_t kHeldAsideCapacity = 16;

struct HeldAside {
    int Position = 0; // the text's length + 1: where the held-aside part starts
    std::string Part; // at most kHeldAsideCapacity characters
};

struct SplitLine {
    std::string Text;
    std::optional<HeldAside> Held;
};

// A panel file's first line names its own file, such as "PALVO.027"; a "." followed by a
// three-character number is replaced by the file's extension, so a file copied to
// another extension names itself right.
void ApplyFirstLineRule(std::string& line, std::string_view extension);

bool IsCommentText(std::string_view text);

// A layout tag, the text up to the first display glyph or control code, the rest held aside.
SplitLine LcdSplit(std::string_view line);
// The LCD text of a destination line: a bare layout tag counts as no text, and the
// blanks that the tag's alignment added when the line was saved are dropped (the save
// adds them again). Kept, they would count as text, and the cut to the origin's length
// in front of a held-aside part would push the words out.
std::string LcdDestinationText(std::string_view line);
// The text up to the first character above "z", the rest held aside.
SplitLine PanelSplit(std::string_view line);
