#pragma once
#include "link/module_info.h"

struct ExchangeState;

// The module identity read by a variant I exchange, kept where the status page and the
// main window read it (the polling thread's record, which variant I leaves unused).
void StoreModuleInfo(ExchangeState& ws, const ModuleInfo& info);
