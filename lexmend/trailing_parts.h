#pragma once
#include "lexmend/families.h"
#include "lexmend/line_split.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

// The held-aside parts of the LCD and panel files, one table per extension. An entry
// with an empty part is free. LCD lines take the first free entry; a panel line owns
// the entry of its line index within the file, rewritten by each load.
struct TrailingEntry {
    int Position = 0;
    std::string Part;
    int Row = 0; // row number, from 1
};

class TrailingTable {
public:
    void Clear();
    void Record(const HeldAside& held, int row);
    // The panel rule: entry index is emptied, then given the held-aside part if any.
    void Rewrite(std::size_t index, const std::optional<HeldAside>& held, int row);
    // The first entry holding a part for this row, or nullptr.
    const TrailingEntry* FindRow(int row) const;
    std::size_t Size() const { return m_entries.size(); }
    const TrailingEntry& Entry(std::size_t index) const { return m_entries[index]; }

private:
    // The tables once had a fixed size; they grow instead, so no part is ever dropped.
    std::vector<TrailingEntry> m_entries;
    std::size_t m_firstFree = 0;
    mutable std::unordered_map<int, std::size_t> m_byRow;
    mutable bool m_indexStale = true;
};

class TrailingParts {
public:
    void Clear();
    // nullptr for an extension without a table.
    TrailingTable* For(std::string_view extension);
    const TrailingTable* For(std::string_view extension) const;

private:
    std::array<TrailingTable, kTrailingTableCount> m_tables;
};
