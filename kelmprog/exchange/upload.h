#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <string>

// Writing the working image into a communicator. Each sequence shows its own messages;
// the result says whether the whole configuration was written.

// The current customer's device type chooses the sequence.
bool UploadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool UploadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool UploadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption);

// Variant A: asks about each output function that no output carries; false when the
// installer declines. With Yes a function may be put back on its default output.
bool CheckOutputFunctions(ExchangeState& ws, Ui& ui);
// Variant A: deletes the stored messages first..last. A refusal is passed over; false
// when the module stopped answering.
bool EraseStoredRecords(AtLink& link, int first, int last);
// Variant A: stores one record after the message write command was sent; true when the
// module stored it in `slot`.
bool WriteStoredRecord(AtLink& link, const std::string& text, int slot);
