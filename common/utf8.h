#pragma once
#include <string>
#include <string_view>

// UTF-8, the other side of every code-page crossing (widgets, JSON, SQLite, terminals).

void AppendUtf8(std::string& out, char32_t code);

// Reads the character at text[pos] and moves pos past it. A malformed sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a code above U+10FFFF)
// gives false and moves pos by one byte.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& code);

// Whether bytes look like a UTF-8 file rather than 8-bit text: every byte above 0x7F is
// part of a well-formed sequence and at least one such sequence is there. Text of a
// Windows code page with accented letters almost never passes (an accented letter is
// not followed by the continuation byte UTF-8 needs).
bool LooksLikeUtf8(std::string_view bytes);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
