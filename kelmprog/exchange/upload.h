#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <string>

// Writing the working image into a communicator. Each sequence shows its own messages;
// the result says whether the whole configuration was written and, with verification on,
// read back as written.

// The current customer's device type chooses the sequence.
bool UploadConfiguration(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool UploadVariantA(ExchangeState& ws, Ui& ui, const std::string& progressCaption);
bool UploadVariantI(ExchangeState& ws, Ui& ui, const std::string& progressCaption);

// Variant A: asks about each output function that no output carries; false when the
// installer declines. With Yes a function may be put back on its default output.
bool CheckOutputFunctions(ExchangeState& ws, Ui& ui);
