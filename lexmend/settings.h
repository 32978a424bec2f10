#pragma once
#include <string>
#include <string_view>
#include <vector>

class QSettings;

// The tool's settings. They live where Kelmprog's do, through QSettings: the user's in
// ~/.config/Kelm/Lexmend.conf (the registry's Software\Kelm\Lexmend on Windows), with
// defaults for every user of the machine in /etc/xdg/Kelm/Lexmend.conf. A LEXMEND.INI in
// the start folder, where the tool always kept them, still has the last word on what it
// holds; the tool writes only its own choices, and only to the user's settings.

inline constexpr const char* kLexmendIni = "LEXMEND.INI";
// Written by the installation, never by the tool: it holds the SHA-256 digest of the
// master pass phrase, not the phrase. Read beside the program (a run folder) and in the
// system's configuration folders ($XDG_CONFIG_DIRS/Kelm, by default /etc/xdg/Kelm), never
// from a folder the user can write to on an installed system.
inline constexpr const char* kInstallationIni = "lexmend-install.ini";

struct LexmendSettings {
    std::string Language = "Italiano";
    std::string HelpDefault = "English";
    std::string Master;
    // The language of Lexmend's own window; empty: the one Kelmprog uses, else the
    // system's, else English.
    std::string Window;
};

// A settings file of the old form (LEXMEND.INI).
LexmendSettings ReadLexmendSettings(const std::string& path);
// The settings in force: the store's (user, then machine), LEXMEND.INI in the start
// folder over them when it exists.
LexmendSettings ReadLexmendSettings(QSettings& store, const std::string& startFolderIni);
// Keeps the user's choice of window language.
void WriteWindowLanguage(QSettings& store, const std::string& language);

// Where the installation's setting may be: beside the program, then the system's
// configuration folders.
std::vector<std::string> InstallationIniPaths(const std::string& programDir);
// The first configured digest of those files, or empty.
std::string ReadMasterDigest(const std::vector<std::string>& paths);

// The language of Lexmend's window: the first of the candidates (the user's choice,
// Kelmprog's language, the system's) whose folder under languageDir holds Lexmend's
// texts, else English.
std::string ChooseWindowLanguage(const std::string& languageDir, const std::vector<std::string>& candidates);
// The system language's own name ("Italiano" for Italian), as Kelmprog takes it.
std::string SystemLanguageFolderName();

// The digest the installation configures for a pass phrase (lower-case hex).
std::string MasterDigest(std::string_view passPhrase);
// The configured digest, or empty when the installation configures none.
std::string ReadMasterDigest(const std::string& installationIniPath);
// Whether a text has the shape of a master pass phrase: 12 capital letters A to Z.
bool IsMasterPassPhrase(std::string_view text);
// Master mode: the settings' value is the configured pass phrase (12 capital letters).
bool MasterModeOn(std::string_view masterValue, std::string_view configuredDigest);

// The manual of the tool in helpDir: the one named after the settings' language when
// it exists, else the default one. Both names are cut to 10 characters.
std::string ChooseHelpFile(const LexmendSettings& settings, const std::string& helpDir);
