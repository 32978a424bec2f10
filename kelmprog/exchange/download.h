#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reading the configuration stored in a communicator into the working image. Each
// sequence shows its own messages; the result says whether it went through to its end.
// Every value is checked and, with verification on, believed only once two reads agree;
// nothing enters the image before all of it is.

// The current customer's device type chooses: variant I starts from a reset image.
bool DownloadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption);

// Variant I: minutes to the next periodic SMS and to the next test report (0 when the
// controller has none planned or refuses).
struct BoardTimers {
    std::int32_t SmsMinutes = 0;
    std::int32_t ReportMinutes = 0;
    friend bool operator==(const BoardTimers&, const BoardTimers&) = default;
};
BoardTimers ReadBoardTimers(AtLink& link);
