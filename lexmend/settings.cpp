#include "lexmend/settings.h"

#include "common/files.h"
#include "common/ini.h"
#include "common/text.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {
// Comparing every character whatever the first difference keeps the time the same.
bool SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= unsigned(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

LexmendSettings ReadLexmendSettings(const std::string& path) {
    const IniFile ini = IniFile::Load(path);
    LexmendSettings s;
    s.Language = ini.ReadString("Language", "Language", s.Language);
    s.HelpDefault = ini.ReadString("Language", "HelpDefault", s.HelpDefault);
    s.Master = ini.ReadString("Advanced", "Master", s.Master);
    return s;
}

bool IsMasterPassPhrase(std::string_view text) {
    return text.size() == 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string MasterDigest(std::string_view passPhrase) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(passPhrase.data(), qsizetype(passPhrase.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::string ReadMasterDigest(const std::string& installationIniPath) {
    return UpperAscii(IniFile::Load(installationIniPath).ReadString("Advanced", "MasterDigest", ""));
}

bool MasterModeOn(std::string_view masterValue, std::string_view configuredDigest) {
    if (configuredDigest.empty() || !IsMasterPassPhrase(masterValue))
        return false;
    return SameDigest(UpperAscii(MasterDigest(masterValue)), UpperAscii(configuredDigest));
}

std::string ChooseHelpFile(const LexmendSettings& settings, const std::string& helpDir) {
    const std::string own = JoinNative(helpDir, settings.Language.substr(0, 10) + ".pdf");
    if (FileExists(own))
        return own;
    return JoinNative(helpDir, settings.HelpDefault.substr(0, 10) + ".pdf");
}
