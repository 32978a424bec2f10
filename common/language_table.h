#pragma once
#include <string>
#include <string_view>
#include <vector>

// The in-memory form of a language file: its lines sorted without regard to case and,
// beside them, the five-digit keys of those lines, sorted too. A lookup searches the
// keys and reads the line at the same position. Only five-digit keys line up with
// their lines, so a key written with another number of digits is, as a rule, not
// found; translators rely on that to park texts, so we keep it.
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
    const std::vector<std::string>& Keys() const { return m_keys; }

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_keys;
};

// The placeholder that stands for a line without a usable key; it is never found.
inline constexpr std::string_view kPlaceholderLine = "00000";

// The number formatted as a key: at least five digits, zero-padded.
std::string LanguageKey(int n);
