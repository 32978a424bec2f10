#pragma once
#include <string>
#include <string_view>

// Upper case of Windows-1252 text, accented letters included (à -> À, œ -> Œ), the way
// the translators' texts compare when case is ignored.
char FoldCp1252(char c);
std::string UpperCp1252(std::string_view text);
// Whether needle occurs in haystack, both compared upper-cased when ignoreCase.
bool ContainsText(std::string_view haystack, std::string_view needle, bool ignoreCase);
bool EqualText(std::string_view a, std::string_view b, bool ignoreCase);
