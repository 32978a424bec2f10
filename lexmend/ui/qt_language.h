#pragma once
#include <string>

class QCoreApplication;

// Qt's own words in Lexmend's windows (the standard buttons, the edit boxes' context
// menus) in the language Lexmend speaks, from Qt's translations where Qt has that
// language; English otherwise. languageDir holds the language's folder. Replaces the
// translations of an earlier call; returns whether Qt speaks the language.
bool UseQtLanguage(QCoreApplication& app, const std::string& languageDir, const std::string& language);
