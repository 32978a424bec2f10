#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reading the configuration stored in a communicator into the working image. Each
// sequence shows its own messages; the result says whether it went through to its end.

// The current customer's device type chooses: variant I starts from a reset image.
bool DownloadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool DownloadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption);

// What reading one stored message or phone-book entry came to.
enum class SlotRead {
    Record,  // `text` is the message's text (the entry's number)
    Empty,   // the module says nothing is stored there
    Refused, // the module answered with an error (`text`)
    Garbled, // something came, but not an answer of that form
    Silent,  // nothing came at all
};
struct StoredSlot {
    SlotRead outcome = SlotRead::Silent;
    std::string text;
    friend bool operator==(const StoredSlot&, const StoredSlot&) = default;
};

// A read that did not come out right (Garbled) is made once more before the transfer gives
// up: a burst of noise on the line is not worth the installer's starting over.
StoredSlot ReadAgainIfGarbled(const std::function<StoredSlot()>& read);

// Variant A: stored SMS `slot`.
StoredSlot ReadStoredRecord(AtLink& link, int slot);
// Variant A: the number of SIM phone-book entry n.
StoredSlot ReadPhoneNumber(AtLink& link, int n);

// Variant I: minutes to the next periodic SMS and to the next test report (0 when the
// controller has none planned or refuses).
struct BoardTimers {
    std::int32_t SmsMinutes = 0;
    std::int32_t ReportMinutes = 0;
    friend bool operator==(const BoardTimers&, const BoardTimers&) = default;
};
BoardTimers ReadBoardTimers(AtLink& link);
