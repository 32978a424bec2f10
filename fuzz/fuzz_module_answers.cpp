// The parsers of the module's and the controller's answers that work on one text or a
// few bytes: version and quoted texts, the polling cycle's signal and operator lines, a
// call list's reply, the neighbour cells of a status reply and the status page's views of
// the controller's state bytes. Parts of the input are split at line feeds.
#include "exchange/call_lists.h"
#include "exchange/status_view.h"
#include "link/numbers.h"
#include "link/poll_view.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

std::vector<std::string> Parts(std::string_view input, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count) {
        const auto end = input.find('\n', start);
        if (end == std::string_view::npos)
            break;
        parts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    parts.emplace_back(start <= input.size() ? input.substr(start) : std::string_view());
    parts.resize(count);
    return parts;
}

std::string Text(int n) {
    return "text " + std::to_string(n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 8), size - 8);
    const auto parts = Parts(input, 4);

    // Versions and quoted texts.
    if (const auto version = ParseReal(parts[0])) {
        const std::string formatted = FormatVersion(*version);
        Require(formatted.size() < 400);
    }
    Require(BetweenFirstAndLastQuote(parts[0]).size() <= parts[0].size());
    Require(BetweenFirstTwoQuotes(parts[0]).size() <= parts[0].size());

    // A polling cycle's lines and the LCD view they give.
    const int signal = SignalValue(parts[0]);
    const auto picture = SignalPictureName(signal);
    Require(!picture || picture->empty() || picture->starts_with("lcd-sign"));
    PollResult result;
    result.Status = data[0] % 4;
    result.SignalLine = parts[0];
    result.OperatorLine = parts[1];
    const LcdView view = PollMessageView(result, Text, "/bitmaps/");
    Require(!view.line2 || view.line2->size() <= parts[1].size() + 16);

    // A call list reply: never more rows than lines, every row numbered in order.
    const auto lines = CallListLines(parts[2]);
    const CallGrid grid = FillCallGrid(lines, "n/a");
    Require(!grid.empty() && grid.size() <= lines.size() + 1);
    for (std::size_t r = 0; r < grid.size(); ++r)
        Require(grid[r].Number.empty() || grid[r].RowNumber == std::to_string(r + 1));

    // A variant A status reply's neighbour cells: six at most, each with its picture.
    const auto values = NeighbourValues(parts[3], parts[1]);
    Require(values.size() <= 6);
    for (const int v : values)
        (void)CellPicture(v);

    // The controller's state bytes as the status page draws them.
    Tag_StatoDispositivo status;
    status.SignalLevel = data[1];
    status.WarningBits = data[2];
    status.SupplyLevel = data[3];
    (void)SupplyHint(status.SupplyLevel);
    Require(SupplyImage(status.SupplyLevel) >= 4 && SupplyImage(status.SupplyLevel) <= 7);
    (void)StatusLcdView(status, parts[1], Text);
    StatusInputs inputs{data[4], data[5], data[6]};
    StatusOutputs outputs;
    outputs.OutputPolarityBits = data[5];
    outputs.OutputStateBits = data[6];
    outputs.OutputTimedBits = data[7];
    outputs.OnTime = {data[1], data[2], data[3], data[4]};
    for (int r = 1; r <= 8; ++r) {
        (void)WarningImage(status, r);
        if (r <= 7)
            (void)InputCells(inputs, r, Text);
        if (r <= 4)
            (void)OutputCells(outputs, r);
    }
    return 0;
}
