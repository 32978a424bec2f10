#pragma once
#include "compare/configuration.h"

#include <optional>
#include <string>

class Ui;
struct ExchangeState;

// What the connected communicator holds, read by a download (the window's command, with
// its refusals and progress) that leaves the working configuration and the current
// customer as they were. nullopt when the download did not go through; it said why.
std::optional<Configuration> ReadUnitConfiguration(ExchangeState& ws, Ui& ui, const std::string& menuCaption);
