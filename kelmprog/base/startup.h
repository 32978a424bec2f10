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

// What a start does with a language pack waiting for the chosen language: Kelmprog
// unpacks it (every waiting pack, in fact) before the language's texts are loaded, so the
// first start after a pack was dropped in already shows them; the command-line tool
// leaves packs alone.
enum class WaitingPacks { Leave, Unpack };

// Reads the settings into the workspace, derives the folders, picks the language,
// unpacks waiting packs when asked, loads the language and reads the branding file. Runs
// once, before any window exists. The files come from the start folder, or, when it has
// no LANGUAGE/ and the program is an installed copy, from the installed data folder; the
// default data folder of an installed copy is then the user's own. The default data
// folder is made when missing.
void LoadSettings(AppState& ws, QSettings& store, Ui& ui, const StartupEnvironment& env,
                  WaitingPacks packs = WaitingPacks::Leave);
