#pragma once
#include <array>
#include <string>

// The language dialog of the shared library fills a fixed buffer in place: it comes
// in holding the current name padded with blanks, and goes back holding the chosen
// name ended by a zero byte (or unchanged when the user cancels).
inline constexpr std::size_t kLanguageBufferSize = 256;
using LanguageBuffer = std::array<char, kLanguageBufferSize>;

LanguageBuffer MakeLanguageBuffer(const std::string& currentName);

// The name in the buffer: up to its first zero byte, blanks trimmed. A buffer that
// holds no name keeps the current one, so a faulty dialog cannot leave the program
// without any language.
std::string LanguageFromBuffer(const LanguageBuffer& buffer, const std::string& currentName);
