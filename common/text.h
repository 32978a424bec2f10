#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text helpers shared by both programs. Texts are 8-bit bytes (Windows-1252)
// unless a function says otherwise.

// Removes the space character at both ends; tabs and line ends stay.
std::string TrimSpaces(std::string_view text);

std::string PadLeft(std::string_view text, std::size_t length, char fill);
std::string PadRight(std::string_view text, std::size_t length, char fill);

// Joins a folder and a relative part with exactly one separator between them,
// whether or not the folder ends in one or the part starts with one.
std::string JoinPath(std::string_view folder, std::string_view part, char separator);

// The native separator of the machine we run on.
char PathSeparator();
// JoinPath with the native separator.
std::string JoinNative(std::string_view folder, std::string_view part);

// A menu caption as a dialog title: every "&" and "." removed.
std::string MenuCaptionText(std::string_view caption);

constexpr std::uint8_t BitSet(std::uint8_t value, int bit) {
    return std::uint8_t(value | (1u << bit));
}
constexpr std::uint8_t BitClear(std::uint8_t value, int bit) {
    return std::uint8_t(value & ~(1u << bit));
}
constexpr bool BitTest(std::uint8_t value, int bit) {
    return (value >> bit) & 1u;
}

// Strict decimal integer: optional sign, digits only, no blanks, fits in 32 bits.
std::optional<int> ParseInt(std::string_view text);
// ParseInt with a default for anything that is not such a number.
int ParseIntOr(std::string_view text, int fallback);

// Case-insensitive comparison of 8-bit texts (ASCII letters folded).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Position of key in text regardless of ASCII case, from `from` on; npos when absent or empty.
std::size_t FindNoCase(std::string_view text, std::string_view key, std::size_t from = 0);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool ContainsNoCase(std::string_view text, std::string_view key);
std::string UpperAscii(std::string_view text);

// Text for a terminal or a message box: every control character (C0, DEL, and the C1
// range U+0080..U+009F of UTF-8 text) written as \xHH or \u00HH, so that a value from a
// file or a setting can neither drive a terminal (escape sequences) nor hide what follows
// it (a carriage return, a NUL). Line feeds, CR LF pairs and tabs stay when keepLayout.
std::string EscapeControls(std::string_view text, bool keepLayout = true);

// A value from outside as a message shows it: controls escaped, and at most the first
// `limit` characters of it, with "..." and its length in bytes after a cut.
std::string ShownValue(std::string_view value, std::size_t limit = 60);

// Whether text holds a control character (C0 or DEL) that a number, a code or a name
// never holds; its position, or npos.
std::size_t FindControlCharacter(std::string_view text);
