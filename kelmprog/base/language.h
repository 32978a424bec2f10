#pragma once
#include <string>

struct AppPaths;
class LanguageTable;
class Ui;

// LANGUAGE/<name> in the first of paths.LanguageDirs that holds it, else the program's own.
std::string LanguageFolderPath(const AppPaths& paths, const std::string& name);

// LANGUAGE/<name>/<name>.ln3
std::string LanguageFilePath(const AppPaths& paths, const std::string& name);

// What loading a language has to tell the user: the file could not be read (the table is
// then empty), its folder's code-page declaration could not be used (Windows-1252 is
// taken), or the file was saved as UTF-8 and converted.
struct LanguageLoad {
    std::string Error;
    std::string PageError;
    std::string Notice;
};

// Replaces the table with the texts of language name, in the language's code page
// (LANGUAGE/<name>/codepage.ini; Windows-1252 when there is none).
LanguageLoad LoadLanguageFile(LanguageTable& table, const AppPaths& paths, const std::string& name);

// LoadLanguageFile that shows what went wrong in a warning box. A file saved as UTF-8
// is taken silently: nothing of it is lost, and it is not rewritten.
void LoadLanguage(LanguageTable& table, const AppPaths& paths, const std::string& name, Ui& ui);

// The language name to start with when none is stored: the system language's name
// before any "(", blanks trimmed, when LANGUAGE has a folder of that name; else "English".
std::string DefaultLanguageName(const AppPaths& paths, const std::string& systemLanguageName);

// The display name of the user's language, e.g. "Italiano (Italia)".
std::string SystemLanguageName();
