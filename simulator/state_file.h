#pragma once
#include "simulator/module_state.h"

#include <string>

namespace sim {

// The memories of the module and the controller's settings as JSON text (UTF-8 keys,
// texts stored byte for byte as the module holds them, escaped by the JSON writer).
std::string StateToJson(const ModuleState& module, const ControllerState& board);
bool StateFromJson(const std::string& json, ModuleState& module, ControllerState& board, std::string& error);

} // namespace sim
