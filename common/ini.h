#pragma once
#include <string>
#include <string_view>
#include <vector>

// Reads Windows-style INI files the way the maker's programs do: section and key
// names ignore letter case, blanks around names and values are dropped, a value in
// double quotes loses them, lines starting with ";" are comments. Values are bytes.
class IniFile {
public:
    static IniFile FromText(std::string_view text);
    // A missing or unreadable file is an empty one.
    static IniFile Load(const std::string& path);

    bool HasKey(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

private:
    struct Entry {
        std::string section, key, value;
    };
    const Entry* Find(std::string_view section, std::string_view key) const;
    std::vector<Entry> m_entries;
};
