#pragma once
#include <string>
#include <string_view>

// The tool's settings file ".\LEXMEND.INI" and the installation's master setting.

inline constexpr const char* kLexmendIni = "LEXMEND.INI";
// Written by the installation beside the program, never by the tool: it holds the
// SHA-256 digest of the master pass phrase, not the phrase.
inline constexpr const char* kInstallationIni = "lexmend-install.ini";

struct LexmendSettings {
    std::string Language = "Italiano";
    std::string HelpDefault = "English";
    std::string Master;
};

LexmendSettings ReadLexmendSettings(const std::string& path);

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
