#pragma once
#include <string>

class QSettings;
class Ui;
struct AppState;

// What the process found when it started: its current directory, the user's language,
// and where its executable and the user's own data folder are.
struct StartupEnvironment {
    std::string StartDir;
    std::string SystemLanguageName;
    char Separator = '/';
    // Empty in tests: the program then uses its start folder only.
    std::string ProgramDir;
    std::string UserDataDir;
};

StartupEnvironment CurrentEnvironment();

// Reads the settings into the workspace, derives the folders, picks and loads the
// language and reads the branding file. Runs once, before any window exists. The files
// come from the start folder, or, when it has no LANGUAGE/ and the program is an
// installed copy, from the installed data folder; the default data folder of an
// installed copy is then the user's own. The default data folder is made when missing.
void LoadSettings(AppState& ws, QSettings& store, Ui& ui, const StartupEnvironment& env);
