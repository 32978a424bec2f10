#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The languages that ship beside English, as their folders under assets/LANGUAGE hold
// them, and what each one's texts must look like.
struct ShippedLanguage {
    const char* Name;
    int CodePage;
    // Letters only this language's script or alphabet has (UTF-8, lower case): most of its
    // texts hold one, which a file saved in another code page would not.
    const char* OwnLetters;
    // The least share (in percent) of texts of sentence length that hold one of OwnLetters.
    int OwnLetterShare;
};

const std::vector<ShippedLanguage>& ShippedLanguages();
// Test names and messages show the language's name.
void PrintTo(const ShippedLanguage& language, std::ostream* out);

std::string LanguageAssetsDir(); // assets/LANGUAGE of the source tree

// A language's texts by number, as UTF-8, read the way Kelmprog reads them, from its
// file of the extension (".ln3", Kelmprog's; ".lnm", Lexmend's own).
struct LanguageTexts {
    std::map<int, std::string> Texts;
    std::string Error;
};
LanguageTexts ReadLanguageTexts(const std::string& language, const std::string& extension = ".ln3");

// The extensions of English's files of numbered texts (".ln3", and Lexmend's own).
std::vector<std::string> NumberedTextExtensions();

// A language's glossary (assets/glossary/<language>.tsv).
struct GlossaryTerm {
    std::string English;
    std::string Translation;
    std::vector<std::string> Stems; // a text holding the English term holds one of these
};
struct Glossary {
    std::vector<GlossaryTerm> Terms;
    std::vector<std::string> KeptWords; // words a translation may keep as in English
    std::string Error;
};
Glossary ReadGlossary(const std::string& language);

// Whether text holds term as a word (or its plural), case and "&" marks ignored.
bool HoldsEnglishTerm(const std::string& text, const std::string& term);
// The text with the term's occurrences taken out.
std::string WithoutEnglishTerm(const std::string& text, const std::string& term);
// Whether text holds one of the stems, case and "&" marks ignored (UTF-8).
bool HoldsStem(const std::string& text, const std::vector<std::string>& stems);
