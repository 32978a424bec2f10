#pragma once
#include "exchange/status_state.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ExchangeState;
class Ui;

// The status page's drawing rules, for the widgets and the tests alike.

// Images of the page's status list.
inline constexpr int kImageOff = 11;
inline constexpr int kImageOn = 13;
inline constexpr int kImageTimed = 14;
// Polarity images of the main window's list.
inline constexpr int kPolarityL = 0;
inline constexpr int kPolarityH = 1;

// "12.90 Volt"; nullopt while there is no reading (255).
std::optional<std::string> SupplyHint(std::uint8_t supplyLevel);
// The status-list image of the supply picture: 4 to 7.
int SupplyImage(std::uint8_t supplyLevel);

// The LCD panel after a status change (message 6). Lines 3 and 4 (0-based 2 and 3).
struct StatusLcd {
    std::string picture; // file name in the lcd folder: "lcd-signN.bmp" or "nosign.bmp"
    std::string line3;
    std::string line4;
    std::optional<int> supplyImage; // only with a network
};
StatusLcd StatusLcdView(const Tag_StatoDispositivo& status, const std::string& operatorName,
                        const std::function<std::string(int)>& text);

// Grid cells. Row r is 1-based.
int WarningImage(const Tag_StatoDispositivo& status, int r);
struct InputRow {
    int polarity = kPolarityL;
    int active = kImageOff;
    std::optional<int> service; // rows 1 to 3
    std::string serviceNames;   // rows 1 to 3: the set service states joined by " / "
};
InputRow InputCells(const StatusInputs& inputs, int r, const std::function<std::string(int)>& text);
struct OutputRow {
    int polarity = kPolarityH;
    int state = kImageOff;
    int timed = kImageOff;
    std::optional<int> timer; // image 14 for a timed output with an on time
    std::string onTime;       // blank for none
};
OutputRow OutputCells(const StatusOutputs& outputs, int r);

// The command character that switches output row r (1..4): "0" to "3".
std::uint8_t OutputCommand(int r);

// The main window asks before leaving the status page: refused (text 161) while the
// variant A polling runs.
bool StatusLeaveAllowed(ExchangeState& ws, Ui& ui);

// Variant A signal pictures of the cell group: file names in the lcd folder.
// nullopt leaves the picture as it is; "" clears it.
std::optional<std::string> CellPicture(int value);
// The neighbour-cell values of an at^monp reply: the second word of each line after the
// heading, up to six. The module's echo of `command`, when it sent one, and the final
// "OK" are passed over.
std::vector<int> NeighbourValues(const std::string& reply, std::string_view command = {});
