#pragma once
#include "link/at_link.h"

#include <cstdint>
#include <string>

// The variant I controller's own commands.
inline constexpr std::uint8_t kBoardEnterUpload = 204;
inline constexpr std::uint8_t kBoardEnterPassThrough = 195;
inline constexpr std::uint8_t kBoardAccepted = 254;
inline constexpr std::uint8_t kBoardLeave = 255;
inline constexpr std::uint8_t kBoardResetWarnings = 198;

// Sends "?" and expects "PRG" (checked reply).
bool BoardGreets(AtLink& link);
// Pass-through mode: mode true before an upload (204), false for everything else (195).
bool BoardEnter(AtLink& link, bool mode);
bool BoardLeave(AtLink& link);
// Pass-through entry tried up to three times. A byte lost or garbled on the way fails one
// try, and the controller may then already relay to the module: it is asked to leave
// first, and a line end after the entry clears what the module may have been handed.
bool BoardEnterWithTries(AtLink& link, bool mode);
// Leaves pass-through and makes sure the controller did: its answer 255, or (that answer
// lost) the controller answering its greeting again. Up to three tries.
bool BoardLeaveConfirmed(AtLink& link);
// The controller's firmware version ("6"); see the result rules in the implementation.
bool BoardVersion(AtLink& link, std::string& out, bool warn);
