/*
 * Finds, loads and names languages. The folder of a language is looked up in each of
 * paths.LanguageDirs in turn, falling back to the program's own LanguageDir even when the folder
 * is missing there. Loading clears the table, sets its code page and fills the texts only when the
 * file was read.
 */
#include "base/language.h"

#include "base/paths.h"
#include "base/ui_seam.h"
#include "common/files.h"
#include "common/language_code_page.h"
#include "common/language_table.h"
#include "common/text.h"

#include <QLocale>

std::string LanguageFolderPath(const AppPaths& paths, const std::string& name) {
    for (const std::string& dir : paths.LanguageDirs)
        if (const std::string folder = JoinNative(dir, name); DirectoryExists(folder))
            return folder;
    return JoinNative(paths.LanguageDir, name);
}

std::string LanguageFilePath(const AppPaths& paths, const std::string& name) {
    return JoinNative(LanguageFolderPath(paths, name), name + ".ln3");
}

LanguageLoad LoadLanguageFile(LanguageTable& table, const AppPaths& paths, const std::string& name) {
    table.Clear();
    const LanguageFile file = ReadLanguageFile(LanguageFolderPath(paths, name), name + ".ln3");
    // Windows-1252 is used whenever the folder declares no usable code page.
    table.SetPage(file.Page ? *file.Page : CodePage::Windows1252());
    if (file.ok)
        table.AssignText(file.Text);
    // Error stays empty on success, so LoadLanguage shows only real failures; Notice is passed
    // back but not shown there.
    return {file.ok ? std::string() : file.Error, file.PageError, file.Notice};
}

void LoadLanguage(LanguageTable& table, const AppPaths& paths, const std::string& name, Ui& ui) {
    const LanguageLoad load = LoadLanguageFile(table, paths, name);
    // The code-page problem is shown before the read error, each converted from UTF-8 into the
    // table's code page.
    for (const std::string* problem : {&load.PageError, &load.Error})
        if (!problem->empty())
            ui.ShowMessageText(table.Page().FromUtf8(*problem), MessageKind::Warning, ButtonOk);
}

std::string DefaultLanguageName(const AppPaths& paths, const std::string& systemLanguageName) {
    constexpr std::size_t kMaxName = 40;
    // Example: "Italiano (Italia)" is cut before "(" and trimmed to "Italiano", which is kept only
    // if a folder of that name exists.
    std::string name = systemLanguageName.substr(0, kMaxName);
    name = TrimSpaces(name.substr(0, name.find('(')));
    if (name.empty() || !DirectoryExists(LanguageFolderPath(paths, name)))
        return "English";
    return name;
}

std::string SystemLanguageName() {
    const QLocale locale = QLocale::system();
    QString language = locale.nativeLanguageName();
    // Only the first letter is raised; a non-empty territory follows in brackets.
    if (!language.isEmpty())
        language[0] = language[0].toUpper();
    const QString territory = locale.nativeTerritoryName();
    return (territory.isEmpty() ? language : language + " (" + territory + ")").toStdString();
}
