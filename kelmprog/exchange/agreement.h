#pragma once
#include "exchange/stored_items.h"

#include <map>
#include <optional>
#include <vector>

// The reads of one stored item, and whether they may be believed: when verification is
// on, once two of them agree; when it is off, at the first read that came through clean
// (a read with noise cut out of it still needs a second that agrees).
class Votes {
public:
    void Add(const ItemValue& value, bool suspect) { m_reads.push_back({value, suspect}); }
    std::optional<ItemValue> Believed(bool verify) const;
    std::size_t Reads() const { return m_reads.size(); }

private:
    struct Vote {
        ItemValue value;
        bool suspect;
    };
    std::vector<Vote> m_reads;
};

// An item is read at most this often in all, its two reads of the transfer included.
inline constexpr std::size_t kMaxVotes = 4;

// Whole listings, read one after another: every index votes with every listing, an index a
// listing does not name voting "nothing stored".
class ListingVotes {
public:
    void Add(const Listing& listing) { m_listings.push_back({listing.items, listing.suspect}); }
    std::size_t Reads() const { return m_listings.size(); }
    // The indexes not (yet) believed.
    std::vector<int> Unbelieved(bool verify) const;
    // What is believed stored, by index (indexes believed empty left out).
    std::map<int, ItemValue> Believed(bool verify) const;

private:
    Votes VotesOf(int index) const;
    std::vector<int> Indexes() const;

    struct Read {
        std::map<int, ItemValue> items;
        bool suspect;
    };
    std::vector<Read> m_listings;
};
