#pragma once
#include "compare/configuration_source.h"

#include <optional>

class Ui;
struct ExchangeState;

// Reads the configuration a source names, leaving the working configuration and the
// current customer as they are: the working one itself (with the current customer and its
// archived note), an archived customer, a version of its history, a JSON file, or the
// connected communicator (through the port the workspace is set to). nullopt when it
// cannot be read; the reason has been shown.
std::optional<Configuration> LoadConfiguration(ExchangeState& ws, Ui& ui, const SourceRef& source);
