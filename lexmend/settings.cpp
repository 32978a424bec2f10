/*
 * Reads the tool's settings from a QSettings store and from old-style INI files through one shared
 * key table, writes the window language back, and decides master mode by comparing the SHA-256
 * digest of a pass phrase with the one an installation INI holds. Both ReadLexmendSettings
 * overloads start from the LexmendSettings defaults, and each later source overrides only the keys
 * it holds, so the start-folder INI wins over the store. The window language and the help file are
 * picked by probing files under given folders, falling back to English or to the default manual.
 */
#include "lexmend/settings.h"

#include "common/files.h"
#include "common/ini.h"
#include "common/text.h"
#include "lexmend/texts.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QSettings>

#include <cstdlib>

#include <algorithm>

namespace {
// Comparing every character whatever the first difference keeps the time the same.
bool SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Any differing byte leaves a nonzero bit in difference, so the result is false as soon as one
    // position differs, wherever it is.
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= unsigned(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

namespace {
// One entry per setting: its INI group and key, which are also joined as "group/name" for
// QSettings, and a pointer to the LexmendSettings member it fills, so both readers walk the same
// table.
struct Key {
    const char* group;
    const char* name;
    std::string LexmendSettings::*field;
};
// A setting added here is picked up by both readers; WriteWindowLanguage writes only
// Language/Window.
constexpr Key kKeys[] = {
    {"Language", "Language", &LexmendSettings::Language},
    {"Language", "HelpDefault", &LexmendSettings::HelpDefault},
    {"Language", "Window", &LexmendSettings::Window},
    {"Advanced", "Master", &LexmendSettings::Master},
};

void ReadIni(const std::string& path, LexmendSettings& s) {
    const IniFile ini = IniFile::Load(path);
    for (const Key& key : kKeys)
        s.*key.field = ini.ReadString(key.group, key.name, s.*key.field);
}
} // namespace

LexmendSettings ReadLexmendSettings(const std::string& path) {
    LexmendSettings s;
    ReadIni(path, s);
    return s;
}

LexmendSettings ReadLexmendSettings(QSettings& store, const std::string& startFolderIni) {
    LexmendSettings s;
    for (const Key& key : kKeys) {
        const QString name = QString(key.group) + "/" + key.name;
        // Only keys present in the store replace the defaults.
        if (store.contains(name))
            s.*key.field = store.value(name).toString().toStdString();
    }
    // Read last so that its keys override the store's.
    if (FileExists(startFolderIni))
        ReadIni(startFolderIni, s);
    return s;
}

void WriteWindowLanguage(QSettings& store, const std::string& language) {
    store.setValue("Language/Window", QString::fromStdString(language));
    // sync writes the value to permanent storage at once instead of leaving it until later.
    store.sync();
}

std::vector<std::string> InstallationIniPaths(const std::string& programDir) {
    std::vector<std::string> paths;
    // An empty programDir adds no path beside the program; the order of paths is the order
    // ReadMasterDigest tries them.
    if (!programDir.empty())
        paths.push_back(JoinNative(programDir, kInstallationIni));
#ifndef _WIN32
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    // An unset or empty variable falls back to /etc/xdg.
    std::string list = dirs && *dirs ? dirs : "/etc/xdg";
    // The loop runs while start <= size so an empty last entry is also seen and dropped; for
    // example "/a::/b" yields "/a", "" (skipped) and "/b", each followed by
    // Kelm/lexmend-install.ini.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') // relative entries are invalid
            paths.push_back(JoinNative(JoinNative(dir, "Kelm"), kInstallationIni));
        start = end + 1;
    }
#endif
    return paths;
}

std::string ReadMasterDigest(const std::vector<std::string>& paths) {
    // The first non-empty digest wins, so a file beside the program takes precedence over the
    // system folders.
    for (const auto& path : paths)
        if (std::string digest = ReadMasterDigest(path); !digest.empty())
            return digest;
    return {};
}

std::string ChooseWindowLanguage(const std::string& languageDir, const std::vector<std::string>& candidates) {
    for (const auto& name : candidates) {
        // Candidates are trimmed, and blank ones are skipped.
        const std::string language = TrimSpaces(name);
        if (language.empty())
            continue;
        // Folder and file are found whatever their case on disk, and the name returned is the one
        // EntryNameNoCase gives for the folder, not the candidate as written.
        const std::string folder = JoinNative(languageDir, EntryNameNoCase(languageDir, language));
        if (FileExists(JoinNative(folder, EntryNameNoCase(folder, OwnTextsFileName(language)))))
            return EntryNameNoCase(languageDir, language);
    }
    // English is returned without checking that its texts exist.
    return "English";
}

std::string SystemLanguageFolderName() {
    const QString native = QLocale::system().nativeLanguageName();
    if (native.isEmpty())
        return {};
    // Only the first character is upper-cased, so "italiano" becomes "Italiano".
    return (native.left(1).toUpper() + native.mid(1)).toStdString();
}

bool IsMasterPassPhrase(std::string_view text) {
    return text.size() == 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string MasterDigest(std::string_view passPhrase) {
    // The phrase's bytes are hashed as they are; the hex digest is lower-case, which is why
    // MasterModeOn upper-cases both sides.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(passPhrase.data(), qsizetype(passPhrase.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::string ReadMasterDigest(const std::string& installationIniPath) {
    // Upper-cased so a digest written in either case compares equal; a missing key gives an empty
    // string, which MasterModeOn treats as master mode off.
    return UpperAscii(IniFile::Load(installationIniPath).ReadString("Advanced", "MasterDigest", ""));
}

bool MasterModeOn(std::string_view masterValue, std::string_view configuredDigest) {
    // No configured digest, or a value not shaped like a phrase, turns master mode off without
    // hashing.
    if (configuredDigest.empty() || !IsMasterPassPhrase(masterValue))
        return false;
    return SameDigest(UpperAscii(MasterDigest(masterValue)), UpperAscii(configuredDigest));
}

std::string ChooseHelpFile(const LexmendSettings& settings, const std::string& helpDir) {
    // Names are cut to 10 characters before ".pdf", so a language "Portugues do Brasil" looks for
    // "Portugues .pdf".
    const std::string own = JoinNative(helpDir, settings.Language.substr(0, 10) + ".pdf");
    if (FileExists(own))
        return own;
    // The default manual's path is returned without checking that it exists.
    return JoinNative(helpDir, settings.HelpDefault.substr(0, 10) + ".pdf");
}
