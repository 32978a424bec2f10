#pragma once
#include <string>
#include <string_view>
#include <vector>

// A translator's glossary for one pair of languages: the origin's terms and how the
// destination says them. It lives in the destination's folder as
// "lexmend-glossary-<origin>.tsv" (a side file no program reads as texts), UTF-8, one
// term a line:
//
//     origin term<TAB>translation<TAB>forms a translation may hold ("|" between them;
//                                      none: the translation itself)
//     =word                            a word the destination keeps as the origin says it
//     # a comment
//
// A text using an origin term (a whole word, capitals ignored, a plural "s" or "es"
// allowed) must hold one of the term's forms (capitals and accents ignored, so an
// inflected word still counts); a longer term takes its words before a shorter one
// looks at them ("digital communicator" before "communicator").

struct GlossaryEntry {
    std::string Source;
    std::string Translation;
    std::vector<std::string> Forms; // what counts as the translation; never empty
};

class TermGlossary {
public:
    // forms empty: the translation itself. A term without source or translation is not taken.
    void Add(std::string source, std::string translation, std::vector<std::string> forms = {});
    void Keep(std::string word) { m_kept.push_back(std::move(word)); }

    const std::vector<GlossaryEntry>& Terms() const { return m_terms; }
    const std::vector<std::string>& KeptWords() const { return m_kept; }
    bool Empty() const { return m_terms.empty(); }

    // The terms an origin text uses (UTF-8), longest first.
    std::vector<const GlossaryEntry*> TermsUsed(std::string_view origin) const;
    // Those of them the translation does not hold.
    std::vector<const GlossaryEntry*> TermsMissing(std::string_view origin,
                                                   std::string_view translation) const;

private:
    struct Folded {
        std::u16string Source;
        std::vector<std::u16string> Forms;
    };
    std::vector<GlossaryEntry> m_terms;
    std::vector<Folded> m_folded;
    std::vector<std::size_t> m_longestFirst;
    std::vector<std::string> m_kept;
};

struct TermGlossaryRead {
    TermGlossary Value;
    std::vector<std::string> Problems; // lines that are no term, with their number
};
TermGlossaryRead ParseGlossary(std::string_view utf8);
// The file's text for a glossary: comments are not kept, terms in their order.
std::string GlossaryText(const TermGlossary& glossary);

// "lexmend-glossary-English.tsv" for the origin English.
std::string GlossaryFileName(std::string_view originLanguage);
