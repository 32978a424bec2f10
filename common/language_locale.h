#pragma once
#include <string>
#include <string_view>

// The locale a language folder stands for ("it" for Italiano), so that the toolkit's own
// texts (the standard dialogs' buttons, say) can follow the language the user chose.
// The folder's codepage.ini may say it ([Language] Locale=it); otherwise the folder's
// name is looked up among the usual names of languages, in the language itself or in
// English ("Italiano", "Italian"), letter case ignored. Empty when neither tells.
std::string LanguageLocale(const std::string& languageFolder, std::string_view languageName);
