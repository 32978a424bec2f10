#pragma once
#include "link/module_info.h"

#include <functional>
#include <optional>
#include <string>

class LanguageTable;

// What the main window's LCD shows after a polling cycle. Empty optionals leave the
// line or picture as it is; an empty picture path clears the picture.
struct LcdView {
    std::optional<std::string> line1;
    std::optional<std::string> line2;
    std::optional<std::string> picture;
    bool moduleReady = false;
};

// The signal value of a "+CSQ: 17,99" line: the two characters before the first comma
// as a number (blanks allowed), 0 when they are not one.
int SignalValue(const std::string& signalLine);
// The picture file for a signal value: lcd-sign1.bmp (0..3) to lcd-sign10.bmp (28..31),
// "" for 32..99 (no picture), nullopt outside 0..99 (leave the picture).
std::optional<std::string> SignalPictureName(int value);
// bitmapDir + "lcd" + separator + name.
std::string LcdPicturePath(const std::string& bitmapDir, const std::string& name);

// The LCD after a cycle's result.
LcdView PollMessageView(const PollResult& result, const std::function<std::string(int)>& text,
                        const std::string& bitmapDir);

// Applies a view to an LCD widget with SetLine(n, cp1252 text) and SetPicture(path).
template <class Lcd> void ApplyLcdView(const LcdView& view, Lcd& lcd) {
    if (view.line1)
        lcd.SetLine(1, *view.line1);
    if (view.line2)
        lcd.SetLine(2, *view.line2);
    if (view.picture)
        lcd.SetPicture(*view.picture);
}
