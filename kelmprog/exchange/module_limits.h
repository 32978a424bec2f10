#pragma once
#include "exchange/config_check.h"

#include <optional>

struct ExchangeState;
class Ui;

// The check on demand: the connected module's phone-book limits (the phone book the upload
// would write, by the module's maker). nullopt when no communicator answered; nothing is
// shown either way (the check's window says how it checked).
std::optional<CheckLimits> ReadCheckLimits(ExchangeState& ws, Ui& ui);
