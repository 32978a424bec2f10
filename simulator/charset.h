#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The module keeps its texts as the communicator's Windows-1252 bytes; +CSCS chooses how
// they travel between the module and the client.
bool KnownCharacterSet(std::string_view name);
// A kept text as the client reads it in `charset`.
std::string ToCharacterSet(std::string_view bytes, std::string_view charset);
// A text the client wrote in `charset` as the module keeps it; nullopt when it is not
// valid in that set (a hex form with an odd length or a non-hex digit).
std::optional<std::string> FromCharacterSet(std::string_view text, std::string_view charset);

} // namespace sim
