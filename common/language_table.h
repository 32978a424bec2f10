#pragma once
#include "common/code_page.h"

#include <string>
#include <string_view>
#include <vector>

// The in-memory form of a language file: its lines sorted without regard to case, and an
// index of the lines whose key is their number written with five digits (or more, for
// numbers past 99999). A key written otherwise ("119=", " 00119=") is never found:
// translators rely on that to park texts. Each line is found by its own key whatever the
// other lines hold, so a parked or mistyped line costs no other line its text.
class LanguageTable {
public:
    void Clear();
    // Builds the tables from a language file's lines.
    void Assign(std::vector<std::string> lines);
    // Builds the tables from a file's bytes (CR LF, LF or CR line ends).
    void AssignText(std::string_view text);

    // Text number n, or the empty text when there is none.
    std::string Text(int n) const;

    bool Empty() const { return m_lines.empty(); }
    const std::vector<std::string>& Lines() const { return m_lines; }

    // The code page the texts are written in (the language's; Windows-1252 by default).
    const CodePage& Page() const { return *m_page; }
    void SetPage(const CodePage& page) { m_page = &page; }

private:
    struct Entry {
        int number;
        std::size_t line; // into m_lines
    };
    const CodePage* m_page = &CodePage::Windows1252();
    std::vector<std::string> m_lines;
    // By number; among lines of one number, the line that sorts first comes first.
    std::vector<Entry> m_index;
};

// The placeholder that stands for a line without a usable key; it is never found.
inline constexpr std::string_view kPlaceholderLine = "00000";

// The number formatted as a key: at least five digits, zero-padded.
std::string LanguageKey(int n);
