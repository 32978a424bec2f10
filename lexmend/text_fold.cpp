/*
 * Folds Windows-1252 bytes to upper case through a 256-entry table built at compile time. The
 * table serves case-free comparison and TextFinder, whose Horspool search reads whichever table it
 * was given at construction, the folding one or the identity one.
 */
#include "lexmend/text_fold.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = (unsigned char)i;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = (unsigned char)(c - 0x20);
    // Accented lower-case letters in this range sit 0x20 above their capitals; the remaining pairs
    // are set one by one below.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) // the division sign has no capital
            t[c] = (unsigned char)(c - 0x20);
    t[0x9A] = 0x8A; // š
    t[0x9C] = 0x8C; // œ
    t[0x9E] = 0x8E; // ž
    t[0xFF] = 0x9F; // ÿ
    return t;
}
constexpr auto kFold = MakeFoldTable();

constexpr std::array<unsigned char, 256> MakeIdentityTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = (unsigned char)i;
    return t;
}
constexpr auto kIdentity = MakeIdentityTable();

bool SameChar(char a, char b) {
    return FoldCp1252(a) == FoldCp1252(b);
}
} // namespace

char FoldCp1252(char c) {
    return char(kFold[(unsigned char)c]);
}

std::string UpperCp1252(std::string_view text) {
    std::string result(text);
    for (auto& c : result)
        c = FoldCp1252(c);
    return result;
}

bool EqualText(std::string_view a, std::string_view b, bool ignoreCase) {
    if (!ignoreCase)
        return a == b;
    // Sizes must match; each byte pair is then compared after folding.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameChar);
}

TextFinder::TextFinder(std::string_view needle, bool ignoreCase)
    : m_fold(ignoreCase ? kFold.data() : kIdentity.data()) {
    for (char c : needle)
        m_needle += char(m_fold[(unsigned char)c]);
    const std::size_t m = m_needle.size();
    // Bytes not in the needle skip its whole length, at least 1 so that an empty needle cannot
    // stall. Each other byte skips its distance from the needle's end, with the last byte left
    // out: "abc" gives a 2, b 1 and every other byte 3.
    std::fill(std::begin(m_skip), std::end(m_skip), std::max<std::size_t>(m, 1));
    for (std::size_t i = 0; i + 1 < m; ++i)
        m_skip[(unsigned char)m_needle[i]] = m - 1 - i;
}
