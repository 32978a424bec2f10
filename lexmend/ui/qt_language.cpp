/*
 * Installs Qt's own "qtbase" translation for the chosen Lexmend language. g_translator keeps at
 * most one such translator alive, so each call first removes and deletes the previous one.
 */
#include "lexmend/ui/qt_language.h"

#include "common/language_locale.h"
#include "common/text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
QPointer<QTranslator> g_translator;
} // namespace

bool UseQtLanguage(QCoreApplication& app, const std::string& languageDir, const std::string& language) {
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    const std::string locale = LanguageLocale(JoinNative(languageDir, language), language);
    // The old translator is already gone here, so an unknown locale or "en" leaves Qt in English
    // and returns false.
    if (locale.empty() || locale == "en")
        return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QString::fromStdString(locale)), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translator = translator;
    return true;
}
