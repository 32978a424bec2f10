#pragma once
#include "common/text.h"
#include "link/unsolicited.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The rules by which replies are cut into lines, as pure functions over a character
// source, so each rule can be tested byte by byte and with the input split anywhere.

// The next received byte (0..255), or -1 when the line stayed silent for the character time-out.
using CharSource = std::function<int()>;

inline constexpr std::size_t kReplyLineLimit = 65;
inline constexpr std::size_t kLongLineLimit = 161;
inline constexpr std::size_t kRawLineLimit = 161;
inline constexpr std::size_t kUntilOkLimit = 500;
inline constexpr std::size_t kBoardBufferSize = 101;

using BoardBuffer = std::array<std::uint8_t, kBoardBufferSize>;

// Every reader takes an UnsolicitedFilter: a complete line it cuts is dropped as if it
// had never arrived (without one, nothing is cut).

// Reply line: CR and LF are never stored, a CR before any text is skipped (blank lines),
// the line ends at the first CR after text or once `limit` characters are stored (the
// rest comes with the next call). `line` is cleared first; false on a silence, with
// `line` holding what had arrived.
bool ReadReplyLine(const CharSource& next, std::size_t limit, std::string& line,
                   UnsolicitedFilter* filter = nullptr);
// Raw line: every character but the CR is kept (line feeds too), up to 160 of them; the
// 161st character ends the line and is dropped.
bool ReadRawLine(const CharSource& next, std::string& line, UnsolicitedFilter* filter = nullptr);
// Everything up to and including a final "ok" (any case) at the start of a line, at most a little over 500
// characters, or until timeUp() says the time is over. False on a silence.
bool ReadUntilOk(const CharSource& next, const std::function<bool()>& timeUp, std::string& text,
                 UnsolicitedFilter* filter = nullptr);

// Controller reply: up to count + 1 bytes (data and checksum) into a zeroed buffer,
// stopping at the first silence. Returns how many arrived.
std::size_t ReadBoardBytes(const CharSource& next, int count, BoardBuffer& buffer);
// The last byte read equals the sum of the bytes before it, modulo 256.
bool BoardChecksumOk(const BoardBuffer& buffer, std::size_t received);
// buffer[from] .. buffer[from + count - 1] that are 32 or above, blanks trimmed.
std::string BoardBytesToText(const BoardBuffer& buffer, int from, int count);

// The text without its CR and LF characters.
std::string WithoutLineBreaks(std::string_view text);
