#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Decimal number without sign or blanks around it; nullopt for anything else.
std::optional<int> ParseNumber(std::string_view text);
std::string UpperText(std::string_view text);

} // namespace sim
