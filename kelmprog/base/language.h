#pragma once
#include <string>

struct AppPaths;
class LanguageTable;
class Ui;

// LANGUAGE/<name>/<name>.ln3
std::string LanguageFilePath(const AppPaths& paths, const std::string& name);

// Replaces the table with the texts of language name. An unreadable file leaves the
// table empty and returns the error text (empty on success).
std::string LoadLanguageFile(LanguageTable& table, const AppPaths& paths, const std::string& name);

// LoadLanguageFile that shows the error in a warning box.
void LoadLanguage(LanguageTable& table, const AppPaths& paths, const std::string& name, Ui& ui);

// The language name to start with when none is stored: the system language's name
// before any "(", blanks trimmed, when LANGUAGE has a folder of that name; else "English".
std::string DefaultLanguageName(const AppPaths& paths, const std::string& systemLanguageName);

// The display name of the user's language, e.g. "Italiano (Italia)".
std::string SystemLanguageName();
