#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A Windows code page: the 8-bit character set a language's files (and the
// communicator's texts, always Windows-1252) are written in. Each page is read once from
// the system's converter (iconv here, the Windows code-page functions there) into a
// table of its 256 bytes, so converting a text costs a table look-up per character.
//
// A byte the page leaves undefined still stands for a character of its own (its C1
// control, or a private-use character where the page already uses that code), so every
// byte survives a trip to UTF-8 and back.
class CodePage {
public:
    // nullptr for a page we cannot convert: we take the single-byte Windows pages only.
    static const CodePage* Find(int number);
    static const CodePage& Windows1252();

    int Number() const { return m_number; }
    const std::string& Name() const { return m_name; } // "Windows-1252"

    std::string ToUtf8(std::string_view bytes) const;
    // What the page cannot hold, and malformed UTF-8, becomes '?'.
    std::string FromUtf8(std::string_view utf8) const;
    // nullopt when a character does not fit (or the text is not UTF-8).
    std::optional<std::string> FromUtf8Exact(std::string_view utf8) const;
    bool Fits(std::string_view utf8) const;
    // The characters of a UTF-8 text that the page cannot hold, each once, as UTF-8.
    std::string Unfit(std::string_view utf8) const;
    // Bytes of another page as bytes of this one; '?' for what does not fit.
    std::string FromPage(const CodePage& other, std::string_view bytes) const;
    // nullopt when a character does not fit.
    std::optional<std::string> FromPageExact(const CodePage& other, std::string_view bytes) const;

    CodePage(int number, const std::array<char32_t, 256>& codes);

private:
    int ByteOf(char32_t code) const;

    int m_number;
    std::string m_name;
    std::array<char32_t, 256> m_codes;
    std::unordered_map<char32_t, unsigned char> m_bytes;
};

// The pages Find knows, in number order.
std::vector<int> SupportedCodePages();
