#pragma once
#include "common/language_table.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Lexmend's own words: every caption and message it shows is a numbered text of the
// chosen language, in the file <language>.lnm of the language's folder (in the folder's
// code page), as Kelmprog's are in <language>.ln3. ".lnm" keeps the "number=text"
// lines Lexmend pairs by number, and no product claims it, so an origin always takes
// it beside the programs' files (and translators translate it with them); Kelmprog
// reads only ".ln3". A number the chosen language lacks is taken from English, and
// English from the copy built into the program when no English file can be read.

namespace LexTexts {
#define LEX_TEXT(name, number) inline constexpr int name = number;
#include "lexmend/texts.def"
#undef LEX_TEXT
} // namespace LexTexts

inline constexpr std::string_view kOwnTextsExtension = ".lnm";

class LexmendTexts {
public:
    // English as built into the program.
    LexmendTexts();

    // The texts of language (its folder under languageDir), English's file beneath them,
    // the built-in English beneath both. Gives what could not be read (empty when all was).
    std::vector<std::string> Load(const std::string& languageDir, const std::string& language);

    // Text number n as UTF-8; empty only when even the built-in English lacks it.
    std::string Text(int n) const;
    const std::string& Language() const { return m_language; }

private:
    struct Layer {
        LanguageTable Table; // bytes of its code page
    };
    std::vector<Layer> m_layers; // the chosen language first
    std::string m_language = "English";
};

// The texts in force for the process: set once at start (and when the user chooses
// another language), read by the model and the windows alike, as the programs' own
// language table always was.
const LexmendTexts& CurrentTexts();
void UseTexts(LexmendTexts texts);

// Text n with %1 ... %9 replaced by the arguments (UTF-8).
std::string Lx(int n);
std::string Lx(int n, std::initializer_list<std::string_view> args);
// The same replacement on any text.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> args);
// A count as text.
std::string Num(std::size_t n);

// The language files of Lexmend's own texts: <language>.lnm.
std::string OwnTextsFileName(std::string_view language);
