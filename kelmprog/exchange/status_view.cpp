/*
 * Turns the status snapshot's bytes into the status page's images and texts: the supply voltage,
 * LCD panel, warning, input and output cells, and variant A cell pictures. The functions are pure
 * apart from StatusLeaveAllowed, which warns while polling runs. Row numbers are 1-based and map
 * to bit r-1.
 */
#include "exchange/status_view.h"

#include "base/texts.h"
#include "base/ui_seam.h"
#include "common/text.h"
#include "exchange/exchange_state.h"
#include "exchange/exchange_steps.h"
#include "link/at_transport.h"
#include "link/poll_view.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint8_t kNoSupplyReading = 255;
constexpr int kNetworkLevel = 24; // at or below: no network
constexpr int kMaxNeighbours = 6;

// Service bits of input rows 1 to 3, each with its name: the lower bit first.
struct ServicePair {
    int lowBit;
    int lowText;
    int highBit;
    int highText;
};
// Row 1 uses bits 6 and 7 and row 3 uses bits 2 and 3. Bits 0 and 1 hold the SIM state and are not
// shown here.
constexpr ServicePair kServices[] = {
    {6, Texts::ServiceInput1B, 7, Texts::ServiceInput1A},
    {4, Texts::ServiceInput2B, 5, Texts::ServiceInput2A},
    {2, Texts::ServiceInput3B, 3, Texts::ServiceInput3A},
};

int OnOff(std::uint8_t bits, int r) {
    return BitTest(bits, r - 1) ? kImageOn : kImageOff;
}

} // namespace

std::optional<std::string> SupplyHint(std::uint8_t supplyLevel) {
    if (supplyLevel == kNoSupplyReading)
        return std::nullopt;
    char text[32];
    // For example, 200 gives 200 * 0.061 + 0.7 = 12.2 + 0.7, shown as "12.90 Volt".
    std::snprintf(text, sizeof text, "%.2f Volt", supplyLevel * 0.061 + 0.7);
    return std::string(text);
}

int SupplyImage(std::uint8_t supplyLevel) {
    // Levels are clamped to 130..215, so the result runs from 4 to 7. For example, 130 gives 4,
    // 152 gives 5, and 215 gives 4 + 85/22 = 7.
    return 4 + (std::clamp(int(supplyLevel), 130, 215) - 130) / 22;
}

StatusLcd StatusLcdView(const Tag_StatoDispositivo& status, const std::string& operatorName,
                        const std::function<std::string(int)>& text) {
    StatusLcd lcd;
    if (status.SignalLevel > kNetworkLevel) {
        lcd.line4 = operatorName;
        // For example, SignalLevel 60 gives 61/25 = 2, so the picture is "lcd-sign2.bmp". The
        // supply image is set only on this branch.
        lcd.picture = "lcd-sign" + std::to_string(std::max(1, (status.SignalLevel + 1) / 25)) + ".bmp";
        lcd.supplyImage = SupplyImage(status.SupplyLevel);
    } else {
        lcd.picture = "nosign.bmp";
        lcd.line3 = text(Texts::LcdIdle1);
        lcd.line4 = text(Texts::LcdIdle2);
    }
    return lcd;
}

int WarningImage(const Tag_StatoDispositivo& status, int r) {
    return OnOff(status.WarningBits, r);
}

InputRow InputCells(const StatusInputs& inputs, int r, const std::function<std::string(int)>& text) {
    InputRow row;
    const bool high = BitTest(inputs.InputPolarityBits, r - 1);
    row.polarity = high ? kPolarityH : kPolarityL;
    // An input counts as active when its level bit differs from its polarity bit. With high
    // polarity, a clear level bit is shown as active.
    row.active = BitTest(inputs.InputLevelBits, r - 1) != high ? kImageOn : kImageOff;
    if (r >= 1 && r <= 3) {
        const ServicePair& s = kServices[r - 1];
        const bool low = BitTest(inputs.ServiceBits, s.lowBit);
        const bool hi = BitTest(inputs.ServiceBits, s.highBit);
        row.service = low || hi ? kImageOn : kImageOff;
        if (low)
            row.serviceNames = text(s.lowText);
        if (hi)
            row.serviceNames += (row.serviceNames.empty() ? "" : " / ") + text(s.highText);
    }
    return row;
}

OutputRow OutputCells(const StatusOutputs& outputs, int r) {
    OutputRow row;
    // Unlike inputs, a set polarity bit means L here.
    row.polarity = BitTest(outputs.OutputPolarityBits, r - 1) ? kPolarityL : kPolarityH;
    row.state = OnOff(outputs.OutputStateBits, r);
    row.timed = OnOff(outputs.OutputTimedBits, r);
    const std::uint8_t onTime = outputs.OnTime[std::size_t(r - 1)];
    // An on time is shown only for a timed output whose value is not 255.
    if (BitTest(outputs.OutputTimedBits, r - 1) && onTime != kNoOnTime) {
        row.timer = kImageTimed;
        row.onTime = std::to_string(onTime);
    }
    return row;
}

std::uint8_t OutputCommand(int r) {
    // Row 1 gives 48, which is the character '0', and row 4 gives '3'.
    return std::uint8_t(47 + r);
}

bool StatusLeaveAllowed(ExchangeState& ws, Ui& ui) {
    if (!ws.StatusPolling)
        return true;
    ui.ShowMessageText(ws.Text(Texts::StatusPollingActive), MessageKind::Warning, ButtonOk);
    return false;
}

std::optional<std::string> CellPicture(int value) {
    const auto name = SignalPictureName(value);
    if (!name)
        return std::nullopt;
    // An empty name becomes "none.bmp", so this function itself never returns "".
    return name->empty() ? std::string("none.bmp") : *name;
}

std::vector<int> NeighbourValues(const std::string& reply, std::string_view command) {
    std::vector<std::string> lines = CutReplyLines(reply);
    if (!command.empty() && !lines.empty() && IsEcho(lines.front(), command))
        lines.erase(lines.begin());
    // The final result ends the report; it is no cell.
    if (!lines.empty() && IsOkLine(lines.back()))
        lines.pop_back();
    std::vector<int> values;
    // Scanning starts at k = 1, which skips the heading line left after the echo is removed.
    for (std::size_t k = 1; k < lines.size() && int(values.size()) < kMaxNeighbours; ++k) {
        const std::string stripped = TrimSpaces(lines[k]);
        const auto first = stripped.find(' ');
        std::string word;
        if (first != std::string::npos) {
            const auto start = stripped.find_first_not_of(' ', first);
            const auto end = start == std::string::npos ? start : stripped.find(' ', start);
            // The word after the first run of spaces is taken: "3  45 x" gives "45". A missing
            // word or a non-number counts as 0, so the line still takes a neighbour slot.
            word = start == std::string::npos ? "" : stripped.substr(start, end - start);
        }
        values.push_back(ParseInt(word).value_or(0));
    }
    return values;
}
