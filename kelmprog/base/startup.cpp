#include "base/startup.h"

#include "base/app_state.h"
#include "base/language.h"
#include "base/language_packs.h"
#include "common/program_folders.h"
#include "common/text.h"

#include <QDir>

#include <algorithm>

StartupEnvironment CurrentEnvironment() {
    return {QDir::currentPath().toStdString(), SystemLanguageName(), PathSeparator(), RunningProgramDir(),
            UserDataDir()};
}

void LoadSettings(AppState& ws, QSettings& store, Ui& ui, const StartupEnvironment& env, WaitingPacks packs) {
    ws.Settings = ReadSettings(store);
    ws.CurrentCustomer.TipoCentrale = std::uint8_t(std::clamp(ws.Settings.TipoCentrale, 0, 255));
    ws.CurrentCustomer.Rel_firmware = ws.Settings.Firmware;
    const std::string filesDir = ProgramFilesDir(env.StartDir, env.ProgramDir);
    const bool installed = filesDir != env.StartDir;
    ws.Paths = DerivePaths(filesDir, ws.Settings.DataPath, env.Separator, installed ? env.UserDataDir : "");
    if (installed && ws.Settings.DataPath == kDefaultDataPath)
        QDir().mkpath(QString::fromStdString(ws.Paths.ArchiveDir));
    if (ws.Settings.LanguageName.empty())
        ws.Settings.LanguageName = DefaultLanguageName(ws.Paths, env.SystemLanguageName);
    if (packs == WaitingPacks::Unpack && LanguagePackWaiting(ws.Paths.LanguageDir, ws.Settings.LanguageName))
        UnpackLanguagePacks(ws.Paths.LanguageDir, ui);
    LoadLanguage(ws.Language, ws.Paths, ws.Settings.LanguageName, ui);
    ws.Brand = LoadBranding(JoinPath(filesDir, kBrandingFile, env.Separator));
}
