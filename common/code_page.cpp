/*
 * Builds tables for single-byte Windows code pages once, by asking the system converter to decode
 * each byte: MultiByteToWideChar on Windows, iconv to UTF-32LE elsewhere. Each CodePage holds the
 * code for every byte and a reverse map from code to byte. Its methods turn page bytes into UTF-8
 * and back, or move bytes from one page to another through their codes. Bytes below 0x80 always
 * pass through unchanged.
 */
#include "common/code_page.h"

#include "common/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {
// Single-byte pages only: every byte is one character, so positions and lengths in the
// files stay those of the characters.
constexpr int kPages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

#ifdef _WIN32
std::optional<char32_t> DecodeByte(int page, unsigned char byte) {
    const char in = char(byte);
    wchar_t out[2];
    // MB_ERR_INVALID_CHARS makes an undefined byte fail instead of yielding a default character. A
    // result other than one UTF-16 unit is rejected.
    const int n = MultiByteToWideChar(UINT(page), MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    if (n != 1)
        return std::nullopt;
    return char32_t(out[0]);
}
#else
// One byte through iconv. The state is flushed after each byte: the Vietnamese and
// Hebrew converters hold a letter back to combine it with a following accent, which
// a table of single bytes must not do.
std::optional<char32_t> DecodeByte(iconv_t cd, unsigned char byte) {
    // Resets the converter's shift state before the byte, so nothing left over from the previous
    // byte affects it.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in = char(byte);
    char* inPtr = &in;
    std::size_t inLeft = 1;
    unsigned char out[16];
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1))
        return std::nullopt;
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == std::size_t(-1))
        return std::nullopt;
    // Exactly four output bytes means one UTF-32 code point. Nothing, as with a held-back letter,
    // or more than one code point counts as undecodable.
    if (sizeof out - outLeft != 4)
        return std::nullopt;
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24);
}
#endif

// The page's characters as the system converter gives them; nullopt when it does not know the page.
std::optional<std::array<std::optional<char32_t>, 256>> ReadPage(int page) {
    std::array<std::optional<char32_t>, 256> codes;
#ifdef _WIN32
    CPINFO info;
    // GetCPInfo fails for a page the system does not have.
    if (!GetCPInfo(UINT(page), &info))
        return std::nullopt;
    for (int b = 0; b < 256; ++b)
        codes[std::size_t(b)] = DecodeByte(page, (unsigned char)b);
#else
    const std::string name = "CP" + std::to_string(page);
    const iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == iconv_t(-1))
        return std::nullopt;
    for (int b = 0; b < 256; ++b)
        codes[std::size_t(b)] = DecodeByte(cd, (unsigned char)b);
    iconv_close(cd);
#endif
    return codes;
}

std::unique_ptr<CodePage> MakePage(int number) {
    const auto read = ReadPage(number);
    if (!read)
        return nullptr;
    std::array<char32_t, 256> codes{};
    // Records, for each decoded code, a byte that produces it.
    std::map<char32_t, int> used;
    for (int b = 0; b < 256; ++b)
        if ((*read)[std::size_t(b)])
            used[*(*read)[std::size_t(b)]] = b;
    // An undecodable byte b gets code b itself, unless some byte already decodes to that code. In
    // that case it gets 0xF700 + b in the private use area. For example, byte 0x9D becomes U+009D,
    // or U+F79D if another byte decodes to U+009D.
    for (int b = 0; b < 256; ++b) {
        if ((*read)[std::size_t(b)])
            codes[std::size_t(b)] = *(*read)[std::size_t(b)];
        else
            codes[std::size_t(b)] = used.count(char32_t(b)) ? char32_t(0xF700 + b) : char32_t(b);
    }
    return std::make_unique<CodePage>(number, codes);
}

const std::map<int, std::unique_ptr<CodePage>>& Pages() {
    // Built once, on the first call; pages the converter does not know are left out of the map.
    static const auto pages = [] {
        std::map<int, std::unique_ptr<CodePage>> made;
        for (int number : kPages)
            if (auto page = MakePage(number))
                made.emplace(number, std::move(page));
        return made;
    }();
    return pages;
}
} // namespace

CodePage::CodePage(int number, const std::array<char32_t, 256>& codes)
    : m_number(number), m_name("Windows-" + std::to_string(number)), m_codes(codes) {
    // Walking down from 255 means that when two bytes share a code, the lowest byte is the one
    // kept.
    for (int b = 255; b >= 0; --b)
        m_bytes[m_codes[std::size_t(b)]] = (unsigned char)b;
}

const CodePage* CodePage::Find(int number) {
    const auto& pages = Pages();
    const auto it = pages.find(number);
    return it == pages.end() ? nullptr : it->second.get();
}

const CodePage& CodePage::Windows1252() {
    // The lookup runs once. The process aborts if Windows-1252 cannot be built.
    static const CodePage* page = [] {
        const CodePage* found = Find(1252);
        if (!found) {
            // Every text of both programs goes through this page: nothing works without it.
            std::fputs("The system's character-set converter does not know Windows-1252 "
                       "(on Linux the C library's gconv modules are missing).\n",
                       stderr);
            std::abort();
        }
        return found;
    }();
    return *page;
}

std::vector<int> SupportedCodePages() {
    std::vector<int> numbers;
    for (const auto& [number, page] : Pages())
        numbers.push_back(number);
    return numbers;
}

int CodePage::ByteOf(char32_t code) const {
    // Codes below 0x80 map to themselves without a lookup; -1 means no byte of this page has the
    // code.
    if (code < 0x80)
        return int(code);
    const auto it = m_bytes.find(code);
    return it == m_bytes.end() ? -1 : it->second;
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) {
        if (b < 0x80)
            out += char(b);
        else
            AppendUtf8(out, m_codes[b]);
    }
    return out;
}

std::string CodePage::FromUtf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    // Each character without a byte, and each sequence NextUtf8 rejects, becomes '?'.
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t code = 0;
        const int byte = NextUtf8(utf8, pos, code) ? ByteOf(code) : -1;
        out += byte < 0 ? '?' : char(byte);
    }
    return out;
}

std::optional<std::string> CodePage::FromUtf8Exact(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    // Stops at the first character that has no byte, with nullopt.
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t code = 0;
        const int byte = NextUtf8(utf8, pos, code) ? ByteOf(code) : -1;
        if (byte < 0)
            return std::nullopt;
        out += char(byte);
    }
    return out;
}

bool CodePage::Fits(std::string_view utf8) const {
    return FromUtf8Exact(utf8).has_value();
}

std::string CodePage::Unfit(std::string_view utf8) const {
    std::string out;
    std::vector<char32_t> seen;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The code is preset to U+FFFD, so a rejected sequence that leaves it unset is listed as
        // that character. Each unfit character is listed once, in the order first seen.
        char32_t code = 0xFFFD;
        if (NextUtf8(utf8, pos, code) && ByteOf(code) >= 0)
            continue;
        bool known = false;
        for (char32_t s : seen)
            known = known || s == code;
        if (!known) {
            seen.push_back(code);
            AppendUtf8(out, code);
        }
    }
    return out;
}

std::string CodePage::FromPage(const CodePage& other, std::string_view bytes) const {
    // The same page object gives the bytes unchanged.
    if (&other == this)
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        // A byte of the other page goes through its code to this page's byte. For example, a
        // Windows-1251 Cyrillic letter has no byte in Windows-1252 and becomes '?'.
        const int byte = b < 0x80 ? b : ByteOf(other.m_codes[b]);
        out += byte < 0 ? '?' : char(byte);
    }
    return out;
}

std::optional<std::string> CodePage::FromPageExact(const CodePage& other, std::string_view bytes) const {
    if (&other == this)
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    // Same mapping as FromPage, but returns nullopt at the first byte this page cannot hold.
    for (unsigned char b : bytes) {
        const int byte = b < 0x80 ? b : ByteOf(other.m_codes[b]);
        if (byte < 0)
            return std::nullopt;
        out += char(byte);
    }
    return out;
}
