#pragma once
#include "compare/comparison.h"

#include <optional>
#include <string>

class Ui;
struct ExchangeState;

// The main window's transfer commands with what follows them: the program notes what the
// working configuration came from (the customer's history names it), and after a download
// says at once whether the communicator differs from the customer's last archived
// configuration, so an installer sees if someone else reprogrammed it. Same signature as
// RunDownloadCommand and RunUploadCommand.
bool RunDownloadAndCompare(ExchangeState& ws, Ui& ui, const std::string& menuCaption);
bool RunUploadAndNote(ExchangeState& ws, Ui& ui, const std::string& menuCaption);

// The working configuration (just downloaded) against the current customer's archived
// one; nullopt for a customer never stored, or when the archive cannot be read (shown).
std::optional<Comparison> CompareWithArchivedCustomer(ExchangeState& ws, Ui& ui);
// What the program says about it, in the language's code page: the first differences
// that count are listed, up to `listed`.
std::string UnitDifferenceMessage(const ExchangeState& ws, const Comparison& comparison, int listed = 10);
