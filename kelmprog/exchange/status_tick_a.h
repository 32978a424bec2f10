#pragma once
#include "exchange/exchange_state.h"
#include "link/at_link.h"

#include <array>
#include <optional>
#include <string>

// The variant A status page: on the installer's request it polls the module's
// neighbour-cell report and signal quality once a second, in the main thread, having
// borrowed the port from the module polling thread.

// Picture files (lcd folder) of the six neighbour cells and the serving cell: nullopt
// leaves a picture as it is, "" clears it.
struct CellPictures {
    std::array<std::optional<std::string>, 6> Neighbours;
    std::optional<std::string> Serving;
};
// One timer tick: "at^monp", then "at+csq".
CellPictures StatusTickA(AtLink& link);

// The polling button pressed while off: the port borrowed and opened. False (the port
// given back) when it cannot be opened.
bool StartStatusPollingA(ExchangeState& ws, Ui& ui);
// Pressed while on: the port closed and given back to the polling thread.
void StopStatusPollingA(ExchangeState& ws);
