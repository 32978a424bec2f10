/*
 * Decides which repeated reads of stored items may be believed. Votes judges the reads of one
 * item. ListingVotes turns whole listings into one vote per listing for every index any listing
 * names, so an index missing from a listing counts as that listing saying nothing is stored there.
 */
#include "exchange/agreement.h"

#include <algorithm>

// Reads are tried in order and the first that qualifies wins. A count of 2 needs another read
// besides itself. Reads A (suspect), B, A give A. Without verification, A (suspect), B give B as
// the first clean read.
std::optional<ItemValue> Votes::Believed(bool verify) const {
    for (std::size_t i = 0; i < m_reads.size(); ++i) {
        const auto agreeing = std::count_if(m_reads.begin(), m_reads.end(),
                                            [&](const Vote& v) { return v.value == m_reads[i].value; });
        if (agreeing >= 2 || (!verify && !m_reads[i].suspect))
            return m_reads[i].value;
    }
    return std::nullopt;
}

std::vector<int> ListingVotes::Indexes() const {
    std::vector<int> indexes;
    for (const auto& l : m_listings)
        for (const auto& [index, value] : l.items)
            indexes.push_back(index);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

Votes ListingVotes::VotesOf(int index) const {
    Votes votes;
    for (const auto& l : m_listings) {
        const auto it = l.items.find(index);
        votes.Add(it == l.items.end() ? kNothingStored : it->second, l.suspect);
    }
    return votes;
}

std::vector<int> ListingVotes::Unbelieved(bool verify) const {
    std::vector<int> open;
    // With no listings at all nothing is believed yet, so the whole memory, index 0, is open.
    if (m_listings.empty())
        return {0};
    const auto indexes = Indexes();
    for (const int index : indexes)
        if (!VotesOf(index).Believed(verify))
            open.push_back(index);
    // An empty memory is believed as any item is: by two listings that say so (or, without
    // verification, one that came through clean). Index 0 stands for it.
    if (indexes.empty() && !VotesOf(0).Believed(verify))
        open.push_back(0);
    return open;
}

std::map<int, ItemValue> ListingVotes::Believed(bool verify) const {
    std::map<int, ItemValue> stored;
    for (const int index : Indexes())
        if (const auto v = VotesOf(index).Believed(verify); v && v->stored)
            stored[index] = *v;
    return stored;
}
