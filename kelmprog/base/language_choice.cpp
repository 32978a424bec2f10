/*
 * Converts between a language name and the fixed, zero-ended buffer the language dialog edits in
 * place.
 */
#include "base/language_choice.h"

#include "common/text.h"

#include <algorithm>

LanguageBuffer MakeLanguageBuffer(const std::string& currentName) {
    LanguageBuffer buffer;
    // Cut to 255 characters and padded with blanks to that length, then ended by a zero:
    // "Italiano" gives 8 letters, 247 blanks and the zero.
    const std::string padded =
        PadRight(currentName.substr(0, kLanguageBufferSize - 1), kLanguageBufferSize - 1, ' ');
    std::copy(padded.begin(), padded.end(), buffer.begin());
    buffer.back() = '\0';
    return buffer;
}

std::string LanguageFromBuffer(const LanguageBuffer& buffer, const std::string& currentName) {
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    const std::string name = TrimSpaces(std::string(buffer.begin(), end));
    return name.empty() ? currentName : name;
}
