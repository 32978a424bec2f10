#pragma once
#include "lexmend/document.h"
#include "lexmend/edit_history.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Translation memory: pairs of an origin text and its translation, from this language's
// own texts and from every other language folder, looked up by how close their origin
// text is to a row's. Texts are UTF-8; the look-up ignores case.
struct Suggestion {
    int Score = 0;             // 100: the same origin text (case ignored); less: how alike
    std::string Text;          // the translation
    std::string Source;        // where it comes from: language, file, key
    bool SameLanguage = false; // a translation into the destination's own language
};

class TranslationMemory {
public:
    void Clear();
    void Add(const std::string& origin, const std::string& translation, std::string source,
             bool sameLanguage);
    std::size_t Size() const { return m_units.size(); }

    // The best matches first, at most max of them, none below minScore.
    std::vector<Suggestion> Suggest(const std::string& origin, std::size_t max = 5, int minScore = 60) const;
    // The translations into the destination's own language of exactly this origin text.
    std::vector<const std::string*> Exact(const std::string& origin) const;

private:
    struct Unit {
        std::u32string Folded;
        std::string Translation;
        std::string Source;
        bool SameLanguage;
    };
    std::vector<Unit> m_units;
    std::unordered_map<std::u32string, std::vector<std::uint32_t>> m_exact;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_grams; // three letters -> units
    mutable std::vector<std::uint16_t> m_shared;                           // per unit, during one look-up
};

// Fills a memory for the document: its own translated rows, then the rows of every other
// language folder paired with the origin the way a destination is.
void FillMemory(TranslationMemory& memory, const LanguageDocument& doc, const LanguageFolders& folders);

// Pre-translate: untranslated rows take the translation of the same origin text into the
// destination's own language, when there is exactly one such; they are marked to review.
std::vector<RowChange> PlanPretranslate(const LanguageDocument& doc, const TranslationMemory& memory);
