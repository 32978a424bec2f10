/*
 * Encodes code points as UTF-8 and decodes them one at a time; LooksLikeUtf8 uses the decoder to
 * tell UTF-8 bytes from an 8-bit code page. NextUtf8 always moves pos forward, by the whole
 * sequence on success and by one byte on failure, so a loop over it cannot stall.
 */
#include "common/utf8.h"

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& code) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    // The lead byte gives the count of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A continuation byte or 0xF8..0xFF as a lead is invalid.
    const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end of the text fails here.
    if (extra < 0 || pos + std::size_t(extra) >= text.size()) {
        ++pos;
        return false;
    }
    char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + std::size_t(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates are refused: C0 80 decodes to 0, below
    // the 0x80 that a two-byte form needs.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += std::size_t(extra) + 1;
    code = c;
    return true;
}

bool LooksLikeUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        char32_t code = 0;
        if (!NextUtf8(bytes, pos, code))
            return false;
        multiByte = true;
    }
    // Pure ASCII gives false. At least one valid multi-byte sequence is needed and no invalid one,
    // so 8-bit text with 0xE9 before a space is rejected.
    return multiByte;
}
