#pragma once
#include "exchange/exchange_state.h"

// Everything the program holds for its whole run. Created once by each program (and by
// each test); each layer's functions take only their own part (AppState, LinkState,
// ImageState, ExchangeState), which a Workspace is.
struct Workspace final : ExchangeState {};
