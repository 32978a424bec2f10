#pragma once
#include "common/code_page.h"
#include "common/files.h"

#include <cstdint>
#include <string>
#include <string_view>

// Every language keeps its texts in one Windows code page: Windows-1252 unless its folder
// holds the small file "codepage.ini" with, for example,
//
//     [Language]
//     CodePage=1251
//
// The maker's programs read only the files named after the language, so the file is
// invisible to them; Kelmprog and Lexmend both read it with the functions here.

inline constexpr std::string_view kCodePageFile = "codepage.ini";
// The file holds one short line; anything larger is not one and is not read.
inline constexpr std::uintmax_t kMaxCodePageFile = 4 * 1024;
// A language's file of texts: some hundred kilobytes at the most (99,999 texts of a line).
inline constexpr std::uintmax_t kMaxLanguageFile = 4 * 1024 * 1024;

struct LanguageCodePage {
    const CodePage* Page = nullptr; // never nullptr: Windows-1252 when the folder declares none
    std::string Error;              // a declaration that cannot be used: Page is then Windows-1252
};

// The code page of the language whose folder is languageFolder (the file's name matched
// without regard to case). No declaration, or no folder, means Windows-1252.
LanguageCodePage ReadLanguageCodePage(const std::string& languageFolder);
// Declares the page in the folder; for Windows-1252 a declaration is removed instead, so
// folders of the default page stay as they always were.
FileResult WriteLanguageCodePage(const std::string& languageFolder, const CodePage& page);

// "1251", "cp1251", "Windows-1251" (any case) give 1251.
std::optional<int> ParseCodePageName(std::string_view text);

// A language file's bytes as text of its language's code page. A file saved as UTF-8 by
// a text editor (with or without a byte-order mark) is converted, and Notice says so; a
// UTF-8 file holding characters the page cannot store is refused (ok false, Error says
// which), since converting it would lose them.
struct LanguageFileText {
    bool ok = true;
    std::string Text;
    std::string Notice;
    std::string Error;
};
LanguageFileText DecodeLanguageFile(std::string_view bytes, const CodePage& page, std::string_view fileName);

// Everything a program needs to read one of a language's files: the language's code
// page (Windows-1252, with PageError set, when its declaration cannot be used), the
// file's text in that page (a UTF-8 file converted) and what to tell the user. Texts
// taken from Text are shown with Page->ToUtf8.
struct LanguageFile {
    bool ok = false;
    std::string Text;
    const CodePage* Page = nullptr;
    std::string PageError;
    std::string Notice;
    std::string Error; // the file could not be read, or not converted
};
LanguageFile ReadLanguageFile(const std::string& languageFolder, const std::string& fileName);
