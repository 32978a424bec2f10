#pragma once
#include <string>
#include <string_view>

// Upper case of Windows-1252 text, accented letters included (à -> À, œ -> Œ), the way
// the translators' texts compare when case is ignored.
char FoldCp1252(char c);
std::string UpperCp1252(std::string_view text);
bool EqualText(std::string_view a, std::string_view b, bool ignoreCase);

// Looks for one text in many (every row of a document), both compared upper-cased when
// ignoreCase. Built once per search: a Boyer-Moore-Horspool skip table over the folded
// needle, so a search through 200 000 rows reads each text about once.
class TextFinder {
public:
    TextFinder(std::string_view needle, bool ignoreCase);
    bool In(std::string_view haystack) const {
        const std::size_t m = m_needle.size(), n = haystack.size();
        if (m == 0)
            return true;
        const auto* hay = reinterpret_cast<const unsigned char*>(haystack.data());
        const auto* needle = reinterpret_cast<const unsigned char*>(m_needle.data());
        for (std::size_t pos = 0; pos + m <= n; pos += m_skip[m_fold[hay[pos + m - 1]]]) {
            std::size_t j = m - 1;
            while (m_fold[hay[pos + j]] == needle[j]) {
                if (j == 0)
                    return true;
                --j;
            }
        }
        return false;
    }

private:
    std::string m_needle; // folded
    const unsigned char* m_fold;
    std::size_t m_skip[256];
};
