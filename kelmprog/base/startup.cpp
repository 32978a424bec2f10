#include "base/startup.h"

#include "base/app_state.h"
#include "base/language.h"
#include "base/language_packs.h"
#include "common/files.h"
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
    ws.Paths.LanguageDirs = LanguageSearchDirs(env.StartDir, env.ProgramDir, env.UserDataDir);
    // The default data folder is made at the first start of any program, the window's or
    // kelmctl's, so every archive command finds it. Only where the program's files are (its
    // run folder, or the user's folder of an installed copy): a program started in some
    // other folder leaves no Data behind there. A folder of the installer's own choosing is
    // never made: a typing error must not start a second archive.
    if (ws.Settings.DataPath == kDefaultDataPath && (installed || DirectoryExists(ws.Paths.LanguageDir)))
        QDir().mkpath(QString::fromStdString(ws.Paths.ArchiveDir));
    if (ws.Settings.LanguageName.empty())
        ws.Settings.LanguageName = DefaultLanguageName(ws.Paths, env.SystemLanguageName);
    if (packs == WaitingPacks::Unpack && LanguagePackWaiting(ws.Paths.LanguageDir, ws.Settings.LanguageName))
        UnpackLanguagePacks(ws.Paths.LanguageDir, ui);
    LoadLanguage(ws.Language, ws.Paths, ws.Settings.LanguageName, ui);
    ws.Brand = LoadBranding(JoinPath(filesDir, kBrandingFile, env.Separator));
}
