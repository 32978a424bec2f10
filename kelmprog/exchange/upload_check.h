#pragma once
#include "exchange/config_check.h"

struct AtLink;
struct ExchangeState;

// Before an upload erases anything: the module's phone-book limits, read on the open
// port (variant I: in pass-through), and the configuration checked against them. An
// error refuses the upload with the list of what to correct.
//
// memory: the phone book the upload writes ("SM", "MT"; nullptr: the one selected);
// highestEntry: the highest entry it writes there (0: the variant's usual one).
bool ConfigurationFitsModule(AtLink& link, ExchangeState& ws, const char* memory, int highestEntry);
