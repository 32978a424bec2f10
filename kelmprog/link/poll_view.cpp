/*
 * Turns a polling cycle's result into what the LCD shows. It looks at port loss or a locked SIM
 * first, then Status, then the signal picture from the "+CSQ" line and the operator name from the
 * "+COPS" line. Texts come through the caller's lookup, so the view is built without a window.
 */
#include "link/poll_view.h"

#include "base/texts.h"
#include "common/text.h"
#include "link/numbers.h"

int SignalValue(const std::string& signalLine) {
    const auto comma = signalLine.find(',');
    if (comma == std::string::npos || comma < 2)
        return 0;
    // For "+CSQ: 17,99" the comma is at index 8, so characters 6 and 7 give 17. A one-digit value
    // reads " 5" and is trimmed to 5.
    return ParseIntOr(TrimSpaces(signalLine.substr(comma - 2, 2)), 0);
}

std::optional<std::string> SignalPictureName(int value) {
    if (value < 0 || value > 99)
        return std::nullopt;
    if (value > 31)
        return std::string();
    // Steps of three: 0-3, 4-6, ..., 25-27, then 28-31 share the top picture.
    const int step = value <= 3 ? 1 : std::min(10, (value - 1) / 3 + 1);
    return "lcd-sign" + std::to_string(step) + ".bmp";
}

std::string LcdPicturePath(const std::string& bitmapDir, const std::string& name) {
    const char separator = bitmapDir.empty() ? PathSeparator() : bitmapDir.back();
    return JoinPath(JoinPath(bitmapDir, "lcd", separator), name, separator);
}

LcdView PollMessageView(const PollResult& result, const std::function<std::string(int)>& text,
                        const std::string& bitmapDir) {
    LcdView view;
    // The port gone or the SIM locked are said on the LCD itself: a box coming up by
    // itself while nobody started anything would only interrupt.
    if (result.PortLost || result.SimLocked) {
        view.picture = "";
        view.line1 = text(result.PortLost ? Texts::LcdPortClosed1 : Texts::LcdSimLocked1);
        view.line2 = text(result.PortLost ? Texts::LcdPortClosed2 : Texts::LcdSimLocked2);
        return view;
    }
    const auto idle = [&] {
        view.line1 = text(Texts::LcdIdle1);
        view.line2 = text(Texts::LcdIdle2);
    };
    switch (result.Status) {
    case 1:
        view.picture = "";
        view.line1 = text(Texts::LcdLineBusy1);
        view.line2 = text(Texts::LcdLineBusy2);
        return view;
    case 0:
        break;
    default:
        view.picture = "";
        view.line1 = text(Texts::LcdNoAnswer1);
        view.line2 = text(Texts::LcdNoAnswer2);
        return view;
    }
    view.line1 = "";
    const auto name = SignalPictureName(SignalValue(result.SignalLine));
    if (name) {
        // A signal above 31 clears the picture and shows the idle texts. A value outside 0..99
        // leaves the picture alone.
        view.picture = name->empty() ? std::string() : LcdPicturePath(bitmapDir, *name);
        if (name->empty())
            idle();
    }
    const std::string op = BetweenFirstTwoQuotes(result.OperatorLine);
    // An operator name replaces the idle texts chosen above. Without one, the picture is cleared
    // even when the signal gave one.
    if (!op.empty()) {
        view.line1 = "";
        view.line2 = op;
    } else {
        view.picture = "";
        idle();
    }
    // Status 0 marks the module ready even when no operator name came back.
    view.moduleReady = true;
    return view;
}
