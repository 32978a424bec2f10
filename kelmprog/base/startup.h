#pragma once
#include <string>

class QSettings;
class Ui;
struct AppState;

// What the process found when it started: its current directory and the user's language.
struct StartupEnvironment {
    std::string StartDir;
    std::string SystemLanguageName;
    char Separator = '/';
};

StartupEnvironment CurrentEnvironment();

// Reads the settings into the workspace, derives the folders, picks and loads the
// language and reads the branding file. Runs once, before any window exists.
void LoadSettings(AppState& ws, QSettings& store, Ui& ui, const StartupEnvironment& env);
