#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;
class QStringEncoder;
class QStringDecoder;

// The spelling of destination texts, through Hunspell and the dictionaries the system
// has (Debian's hunspell-* packages put them in /usr/share/hunspell). A language's
// dictionary is its locale's ("it" for Italiano: it_IT, else it, else any it_*); a
// language without one is simply not checked.
class Speller {
public:
    Speller();
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // Where dictionaries are looked for: $DICPATH's folders, then the system's.
    static std::vector<std::string> DictionaryDirs();

    // Opens the dictionary of a locale ("it", "pt_BR"); false (and checking off) when
    // none of the folders has one that can be used.
    bool Open(std::string_view locale, const std::vector<std::string>& dirs = DictionaryDirs());
    void Close();
    bool Active() const { return m_hunspell != nullptr; }
    // The dictionary's name ("it_IT"); empty when none is open.
    const std::string& DictionaryName() const { return m_name; }

    // Words taken as right whatever the dictionary says (the glossary's, say), UTF-8.
    void Accept(const std::string& word);

    struct Miss {
        int Start = 0; // in the text's UTF-16 units, for underlining
        int Length = 0;
        std::string Word; // UTF-8
    };
    // The words of a text (UTF-8) the dictionary does not know. Numbers, placeholders
    // ("%s"), escapes ("\n"), abbreviations in capitals (GSM) and accelerators ("&")
    // are not words to check.
    std::vector<Miss> Check(std::string_view text) const;
    // The dictionary's suggestions for a word (UTF-8), best first.
    std::vector<std::string> Suggest(const std::string& word) const;

private:
    bool Known(const std::string& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<QStringEncoder> m_encode;
    std::unique_ptr<QStringDecoder> m_decode;
    std::string m_name;
    mutable std::unordered_map<std::string, bool> m_known; // per word, as the texts repeat them
};
