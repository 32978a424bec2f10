#pragma once
#include <string>

class QCoreApplication;

// Qt's own texts (the buttons of standard dialogs, the context menus of edit boxes) in
// the language the user chose, from Qt's translations (qtbase_<locale>.qm) where Qt has
// them. The program's texts come from its language files; this covers what Qt draws.

// Installs the translations of locale ("it", "de"; empty or "en": Qt's own English) on
// app, replacing those of an earlier call. Returns whether a translation was loaded.
// folder: where the .qm files are; empty means Qt's translations folder.
bool UseQtTranslations(QCoreApplication& app, const std::string& locale, const std::string& folder = {});

// The locale of the translations now installed; empty for none.
std::string QtTranslationsLocale();
