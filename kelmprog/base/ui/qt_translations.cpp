/*
 * Keeps at most one Qt translator installed. Each call removes and deletes the previous
 * translator, then loads the new locale, and records that locale in g_locale only when the load
 * succeeds. The QPointer turns null if the translator is destroyed together with its parent app,
 * so a later call never touches a deleted object.
 */
#include "base/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
QPointer<QTranslator> g_translator;
std::string g_locale;
} // namespace

bool UseQtTranslations(QCoreApplication& app, const std::string& locale, const std::string& folder) {
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    g_locale.clear();
    if (locale.empty() || locale == "en")
        return false;
    const QString path =
        folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : QString::fromStdString(folder);
    // The translator is parented to app, so it is destroyed with the application.
    auto* translator = new QTranslator(&app);
    // "pt_BR" falls back to qtbase_pt when Qt has no Brazilian file.
    if (!translator->load(QLocale(QString::fromStdString(locale)), "qtbase", "_", path)) {
        // The earlier translator has already been removed, so a failed load leaves no translator
        // installed and an empty locale.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translator = translator;
    g_locale = locale;
    return true;
}

std::string QtTranslationsLocale() {
    return g_locale;
}
