/*
 * Guesses the word a user meant. EditDistance counts insertions, deletions, replacements and swaps
 * of neighbouring characters over three rolling rows. NearestWord keeps the closest candidate or,
 * failing that, the single candidate that the word is a proper prefix of.
 */
#include "common/nearest_word.h"

#include <algorithm>
#include <limits>

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the table are enough: a swap looks two rows back.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap of neighbours costs one edit: "teh" to "the" gives 1, not the 2 that two
            // replacements would cost.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates) {
    if (word.empty())
        return {};
    // "prnt" (4 characters) is allowed one edit. On a tie the earlier candidate wins, because only
    // a strictly smaller distance replaces it.
    const std::size_t allowed = word.size() <= 5 ? 1 : 2;
    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::string nearest;
    std::vector<const std::string*> begun;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(word, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
        if (candidate.size() > word.size() && candidate.compare(0, word.size(), word) == 0)
            begun.push_back(&candidate);
    }
    if (best <= allowed)
        return nearest;
    // When two or more candidates begin with the word, it is ambiguous and gives the empty text.
    return begun.size() == 1 ? *begun.front() : std::string();
}
