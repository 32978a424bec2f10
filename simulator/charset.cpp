/*
 * Converts the module's kept Windows-1252 texts to and from the character set a client chose with
 * +CSCS, found by name in a table of sets. Each set pairs an outbound and an inbound function. The
 * hex sets pass through UTF-8: each code point becomes four hex digits on the way out and is read
 * back from them on the way in. The 7- and 8-bit sets copy the bytes. A name not in the table
 * leaves the text unchanged in both directions.
 */
#include "simulator/charset.h"

#include "common/cp1252.h"

#include <array>
#include <cstdint>

namespace sim {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Decodes UTF-8 that Cp1252ToUtf8 wrote: every character lies in the basic plane.
template <typename Each> void ForEachCode(std::string_view utf8, Each each) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // A lead byte below 0x80 is a whole character, below 0xE0 it starts a two-byte sequence,
        // otherwise a three-byte one; longer forms are not handled, as the input holds only
        // basic-plane characters.
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : 2;
        // Example: C3 A9 gives extra 1 and code 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : (b & 0x0F);
        // The bound on i + k stops at the end of the text, so a sequence cut short yields only the
        // bits gathered so far.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        each(code);
        i += std::size_t(extra) + 1;
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Same(std::string_view text) {
    return std::string(text);
}
std::optional<std::string> SameBack(std::string_view text) {
    return std::string(text);
}

// "UCS2": four hex digits per character, "A" is "0041".
std::string ToUcs2(std::string_view bytes) {
    std::string out;
    ForEachCode(Cp1252ToUtf8(bytes), [&out](char32_t c) {
        // The most significant digit comes first: code 0xE9 gives "00E9".
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHexDigits[(c >> shift) & 0xF];
    });
    return out;
}

std::optional<std::string> FromUcs2(std::string_view text) {
    // Exactly four digits per character, so any other length cannot be decoded.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        char32_t code = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int v = HexValue(text[i + k]);
            if (v < 0)
                return std::nullopt;
            code = (code << 4) | char32_t(v);
        }
        AppendUtf8(utf8, code);
    }
    // The rebuilt UTF-8 goes back to the kept bytes through the shared conversion, and its result
    // is passed on as it is.
    return Utf8ToCp1252(utf8);
}

std::string ToUtf8(std::string_view bytes) {
    return Cp1252ToUtf8(bytes);
}
std::optional<std::string> FromUtf8(std::string_view text) {
    return Utf8ToCp1252(text);
}

struct CharacterSet {
    const char* name;
    std::string (*to)(std::string_view);
    std::optional<std::string> (*from)(std::string_view);
};

// The 7- and 8-bit sets pass the kept bytes through unchanged (no mapping to the GSM
// alphabet): a client reads back byte for byte what it wrote, as the programs expect.
constexpr CharacterSet kSets[] = {
    {"GSM", Same, SameBack},     {"IRA", Same, SameBack},    {"ASCII", Same, SameBack},
    {"8859-1", Same, SameBack},  {"UCS2", ToUcs2, FromUcs2}, {"HEX", ToUcs2, FromUcs2},
    {"UTF-8", ToUtf8, FromUtf8}, {"UTF8", ToUtf8, FromUtf8},
};

// An exact, case-sensitive match on the set's name.
const CharacterSet* Find(std::string_view name) {
    for (const auto& set : kSets)
        if (name == set.name)
            return &set;
    return nullptr;
}

} // namespace

bool KnownCharacterSet(std::string_view name) {
    return Find(name) != nullptr;
}

std::string ToCharacterSet(std::string_view bytes, std::string_view charset) {
    const CharacterSet* set = Find(charset);
    // For an unknown set the bytes go out unchanged, the same fallback FromCharacterSet uses.
    return set ? set->to(bytes) : std::string(bytes);
}

std::optional<std::string> FromCharacterSet(std::string_view text, std::string_view charset) {
    const CharacterSet* set = Find(charset);
    return set ? set->from(text) : std::string(text);
}

} // namespace sim
