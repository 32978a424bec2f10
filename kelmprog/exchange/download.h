#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <cstdint>
#include <optional>
#include <string>

// Reading the configuration stored in a communicator into the working image. Each
// sequence shows its own messages; the result says whether it went through to its end.

// The current customer's device type chooses: variant I starts from a reset image.
bool DownloadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption);

// Variant A: the text of stored SMS `slot` (empty or a module reply when the slot holds
// nothing); nullopt when the module sent nothing at all.
std::optional<std::string> ReadStoredRecord(AtLink& link, int slot);
// Variant A: the number of SIM phone-book entry n ("" when the entry is empty); nullopt
// when the module gave no usable answer (silence, an error, only noise).
std::optional<std::string> ReadPhoneNumber(AtLink& link, int n, bool& answered);

// Variant I: minutes to the next periodic SMS and to the next test report (0 when the
// controller has none planned or refuses).
struct BoardTimers {
    std::int32_t SmsMinutes = 0;
    std::int32_t ReportMinutes = 0;
    friend bool operator==(const BoardTimers&, const BoardTimers&) = default;
};
BoardTimers ReadBoardTimers(AtLink& link);
