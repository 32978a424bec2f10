#include "base/language.h"

#include "base/paths.h"
#include "base/ui_seam.h"
#include "common/files.h"
#include "common/language_table.h"
#include "common/text.h"

#include <QLocale>

std::string LanguageFilePath(const AppPaths& paths, const std::string& name) {
    return JoinNative(JoinNative(paths.LanguageDir, name), name + ".ln3");
}

std::string LoadLanguageFile(LanguageTable& table, const AppPaths& paths, const std::string& name) {
    table.Clear();
    std::string error;
    const auto bytes = ReadFileBytes(LanguageFilePath(paths, name), &error);
    if (!bytes)
        return error;
    table.AssignText(*bytes);
    return {};
}

void LoadLanguage(LanguageTable& table, const AppPaths& paths, const std::string& name, Ui& ui) {
    const std::string error = LoadLanguageFile(table, paths, name);
    if (!error.empty())
        ui.ShowMessageText(error, MessageKind::Warning, ButtonOk);
}

std::string DefaultLanguageName(const AppPaths& paths, const std::string& systemLanguageName) {
    constexpr std::size_t kMaxName = 40;
    std::string name = systemLanguageName.substr(0, kMaxName);
    name = TrimSpaces(name.substr(0, name.find('(')));
    if (name.empty() || !DirectoryExists(JoinNative(paths.LanguageDir, name)))
        return "English";
    return name;
}

std::string SystemLanguageName() {
    const QLocale locale = QLocale::system();
    QString language = locale.nativeLanguageName();
    if (!language.isEmpty())
        language[0] = language[0].toUpper();
    const QString territory = locale.nativeTerritoryName();
    return (territory.isEmpty() ? language : language + " (" + territory + ")").toStdString();
}
