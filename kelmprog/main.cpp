// Kelmprog, the programming application: settings, language, then the main window.
#include "frame/language_packs.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "frame/ui/guarded_application.h"
#include "frame/ui/main_window.h"
#include "frame/ui/progress_dialog.h"
#include "frame/ui/qt_ui.h"
#include "frame/workspace.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QStyleFactory>

#include <cstdio>
#include <optional>

namespace {

// No fields: only whether ParseStartOptions returns a value matters to main.
struct StartOptions {};

// Reads the command line. nullopt: the program ends at once with exitCode (help asked
// for, or an option it does not know).
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Programming application of the VR7214 GSM communicators.");
    const QCommandLineOption help = parser.addHelpOption();
    // An unknown option fails the parse; the error and the full help go to stderr, with exit code
    // 2.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        exitCode = 2;
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        std::fprintf(stdout, "%s", qPrintable(parser.helpText()));
        exitCode = 0;
        return std::nullopt;
    }
    return StartOptions{};
}

} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Kelmprog");
    QApplication::setOrganizationName("Kelm");
    // Fusion is set only when this Qt build offers it; otherwise the platform's default style
    // stays.
    if (QStyleFactory::keys().contains("Fusion"))
        QApplication::setStyle("Fusion");

    int exitCode = 0;
    const std::optional<StartOptions> options = ParseStartOptions(QApplication::arguments(), exitCode);
    if (!options)
        return exitCode;

    Workspace ws;
    QtUi ui;
    app.SetUi(&ui);
    const std::unique_ptr<QSettings> store = OpenUserSettings();
    // LanguagePackWaiting reads the language directory and name from ws, so it must run after
    // LoadSettings.
    LoadSettings(ws, *store, ui, CurrentEnvironment());
    if (LanguagePackWaiting(ws.Paths.LanguageDir, ws.Settings.LanguageName))
        UnpackLanguagePacks(ws.Paths.LanguageDir, ui);

    TfrmMain mainWindow(ws, *store, ui);
    ui.SetParent(&mainWindow);
    TfrmProg progress(&mainWindow);
    ConnectProgress(ui, progress);

    mainWindow.showMaximized();
    const int result = QApplication::exec();
    // ui is destroyed when main returns, while app was declared first and is destroyed after it,
    // so the pointer is cleared before that.
    app.SetUi(nullptr);
    return result;
}
