/*
 * Keeps, per file extension, a growable table of held-aside parts, where an entry whose part is
 * empty counts as free. Record fills the first free slot, scanning forward from m_firstFree.
 * Rewrite writes a given index. Both mark the row index stale, so FindRow rebuilds it lazily on
 * its next call. TrailingParts hands out the table of an extension through TrailingTableOf.
 */
#include "lexmend/trailing_parts.h"

void TrailingTable::Clear() {
    m_entries.clear();
    m_firstFree = 0;
    m_byRow.clear();
    m_indexStale = true;
}

void TrailingTable::Record(const HeldAside& held, int row) {
    // m_firstFree is never above the lowest free entry: Clear resets it to 0, and Rewrite lowers
    // it when it empties an entry, so the scan only steps over filled slots. If it reaches the
    // end, a new empty entry is appended.
    while (m_firstFree < m_entries.size() && !m_entries[m_firstFree].Part.empty())
        ++m_firstFree;
    if (m_firstFree == m_entries.size())
        m_entries.emplace_back();
    m_entries[m_firstFree] = {held.Position, held.Part, row};
    m_indexStale = true;
}

void TrailingTable::Rewrite(std::size_t index, const std::optional<HeldAside>& held, int row) {
    if (index >= m_entries.size())
        m_entries.resize(index + 1);
    m_entries[index] = held ? TrailingEntry{held->Position, held->Part, row} : TrailingEntry{};
    // Only an emptied entry can lower the search start. For example, emptying entry 2 while
    // m_firstFree is 5 makes the next Record fill entry 2.
    if (m_entries[index].Part.empty())
        m_firstFree = std::min(m_firstFree, index);
    m_indexStale = true;
}

const TrailingEntry* TrailingTable::FindRow(int row) const {
    if (m_indexStale) {
        m_byRow.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].Part.empty())
                m_byRow.try_emplace(m_entries[i].Row, i);
        m_indexStale = false;
    }
    const auto it = m_byRow.find(row);
    return it == m_byRow.end() ? nullptr : &m_entries[it->second];
}

void TrailingParts::Clear() {
    for (auto& table : m_tables)
        table.Clear();
}

TrailingTable* TrailingParts::For(std::string_view extension) {
    const auto index = TrailingTableOf(extension);
    return index ? &m_tables[std::size_t(*index)] : nullptr;
}

const TrailingTable* TrailingParts::For(std::string_view extension) const {
    const auto index = TrailingTableOf(extension);
    return index ? &m_tables[std::size_t(*index)] : nullptr;
}
