/*
 * Parses INI text into a flat list of section, key and value entries and answers look-ups by
 * scanning that list. FromText does all the parsing at once, Load hands it the file's bytes, and
 * every read method goes through Find.
 */
#include "common/ini.h"

#include "common/files.h"
#include "common/plain_files.h"
#include "common/text.h"

namespace {
std::string TrimBlanks(std::string_view s) {
    // Blanks are spaces and tabs only; a line of blanks becomes empty.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}
} // namespace

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    // Entries before any section header get the empty section name.
    std::string section;
    for (const auto& raw : SplitLines(text)) {
        const std::string line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header without "]" takes the rest of the line as its name; "[ Main ]" gives
            // "Main".
            section = TrimBlanks(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            continue;
        }
        const auto eq = line.find('=');
        // A line without "=" is ignored.
        if (eq == std::string::npos)
            continue;
        std::string value = TrimBlanks(std::string_view(line).substr(eq + 1));
        // One pair of quotes is removed, and only when both ends carry one; a lone '"' stays.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const std::string key = TrimBlanks(std::string_view(line).substr(0, eq));
        // The first occurrence of a key wins, as with the Windows profile functions.
        if (!ini.Find(section, key))
            ini.m_entries.push_back({section, key, std::move(value)});
    }
    return ini;
}

IniFile IniFile::Load(const std::string& path) {
    // A settings file is a plain file: a FIFO put in its place must not hold the program.
    const auto bytes = ReadRegularFileBytes(path);
    return bytes ? FromText(*bytes) : IniFile{};
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
    // A linear scan; the first match in file order is returned.
    for (const auto& e : m_entries)
        if (EqualsNoCase(e.section, section) && EqualsNoCase(e.key, key))
            return &e;
    return nullptr;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Entry* e = Find(section, key);
    return e ? e->value : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const Entry* e = Find(section, key);
    // A missing key gives the fallback directly; a present one is handed to ParseIntOr with the
    // same fallback.
    return e ? ParseIntOr(e->value, fallback) : fallback;
}
