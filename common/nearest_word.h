#pragma once
#include <string>
#include <string_view>
#include <vector>

// The candidate a mistyped word most likely meant: the one fewest edits away (an edit
// inserts, deletes or replaces a character, or swaps two neighbours), when it is close
// enough to be a slip of the keys (one edit for a word of up to five characters, two
// for longer ones), or else the only candidate the word begins. Empty when none fits,
// so a word that is simply something else is not matched to a stranger.
std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates);

// The edits between two words as NearestWord counts them.
std::size_t EditDistance(std::string_view a, std::string_view b);
