#include "base/startup.h"

#include "base/app_state.h"
#include "base/language.h"
#include "common/text.h"

#include <QDir>

#include <algorithm>

StartupEnvironment CurrentEnvironment() {
    return {QDir::currentPath().toStdString(), SystemLanguageName(), PathSeparator()};
}

void LoadSettings(AppState& ws, QSettings& store, Ui& ui, const StartupEnvironment& env) {
    ws.Settings = ReadSettings(store);
    ws.CurrentCustomer.TipoCentrale = std::uint8_t(std::clamp(ws.Settings.TipoCentrale, 0, 255));
    ws.CurrentCustomer.Rel_firmware = ws.Settings.Firmware;
    ws.Paths = DerivePaths(env.StartDir, ws.Settings.DataPath, env.Separator);
    if (ws.Settings.LanguageName.empty())
        ws.Settings.LanguageName = DefaultLanguageName(ws.Paths, env.SystemLanguageName);
    LoadLanguage(ws.Language, ws.Paths, ws.Settings.LanguageName, ui);
    ws.Brand = LoadBranding(JoinPath(env.StartDir, kBrandingFile, env.Separator));
}
