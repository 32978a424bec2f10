#include "common/program_folders.h"
#include "common/text.h"
#include "common/version.h"
#include "lexmend/command_line.h"
#include "lexmend/headless.h"
#include "lexmend/settings.h"
#include "lexmend/texts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/qt_language.h"

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QDir>
#include <QSettings>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {
std::vector<int> ParseCodes(const std::string& text) {
    std::vector<int> codes;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto code = ParseInt(TrimSpaces(item));
        if (!code)
            throw CLI::ValidationError("--products", Lx(LexTexts::NotAProductCode, {item}));
        codes.push_back(*code);
    }
    return codes;
}

QtMessageHandler g_startHandler = nullptr;

// Qt ends the program with abort() when it cannot reach the window system: no display, a
// display not up yet (a virtual one still starting on a busy machine), a platform plugin
// missing. That is the machine's setting, not a fault of the program, so while the
// application starts such an end is a message and exit status 1, without a core dump.
void EndWithoutWindow(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_startHandler(type, context, message);
    if (type != QtFatalMsg)
        return;
    std::cerr << Lx(LexTexts::NoWindowSystem) << '\n';
    std::cerr.flush();
    std::_Exit(1);
}

int PrintMasterDigest() {
    std::string phrase;
    std::getline(std::cin, phrase);
    phrase = TrimSpaces(phrase);
    // Only such a phrase can ever turn master mode on: a digest of another would be useless.
    if (!IsMasterPassPhrase(phrase)) {
        std::cerr << Lx(LexTexts::MasterPhraseShape) << '\n';
        return 2;
    }
    std::cout << "[Advanced]\nMasterDigest=" << MasterDigest(phrase) << '\n';
    return 0;
}

// The language of every text the program shows, chosen before anything is shown.
void LoadOwnTexts(const std::string& root, const LexmendSettings& settings) {
    QSettings kelmprog(QSettings::NativeFormat, QSettings::UserScope, "Kelm");
    const std::string kelmprogLanguage = kelmprog.value("Miscellaneous/Language").toString().toStdString();
    const std::string languageDir = JoinNative(root, "LANGUAGE");
    const std::string language =
        ChooseWindowLanguage(languageDir, {settings.Window, kelmprogLanguage, SystemLanguageFolderName()});
    LexmendTexts texts;
    for (const auto& problem : texts.Load(languageDir, language))
        std::cerr << problem << '\n';
    UseTexts(std::move(texts));
}
} // namespace

int main(int argc, char** argv) {
    // Started from a folder without LANGUAGE/, an installed copy works on its installed
    // languages and looks for the programs beside itself.
    const std::string programDir = RunningProgramDir();
    const std::string root = ProgramFilesDir(".", programDir);
    const std::string programsDir = root == "." ? std::string() : programDir;
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kelm", "Lexmend");
    const LexmendSettings settings = ReadLexmendSettings(store, JoinNative(root, kLexmendIni));
    LoadOwnTexts(root, settings);

    CLI::App cli(Lx(LexTexts::CliDescription));
    cli.allow_extras(); // Qt's own options pass through to the window; others are refused below
    HeadlessOptions options;
    std::string products;
    bool masterDigest = false;
    cli.add_option("--origin", options.Origin, Lx(LexTexts::CliOrigin));
    cli.add_option("--destination", options.Destination, Lx(LexTexts::CliDestination));
    cli.add_flag("--report", options.Report, Lx(LexTexts::CliReport));
    cli.add_option("--save-as", options.SaveAs, Lx(LexTexts::CliSaveAs));
    cli.add_option("--auto", options.AutoFile, Lx(LexTexts::CliAuto));
    cli.add_option("--missing-report", options.MissingReportDir, Lx(LexTexts::CliMissingReport));
    cli.add_option("--products", products, Lx(LexTexts::CliProducts));
    cli.add_flag("--master-digest", masterDigest, Lx(LexTexts::CliMasterDigest));
    bool version = false;
    cli.add_flag("--version", version, Lx(LexTexts::CliVersion));
    try {
        cli.parse(argc, argv);
        if (!products.empty())
            options.Products = ParseCodes(products);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (const std::string problem = UnknownOptionProblem(cli.remaining(), cli); !problem.empty()) {
        std::cerr << problem << '\n';
        return 2;
    }
    if (version) {
        std::cout << VersionLine("lexmend") << '\n';
        return 0;
    }
    if (masterDigest)
        return PrintMasterDigest();
    const WorkFolders work = ChooseWorkFolders(root, UserDataDir());
    const bool headless = !options.Origin.empty() || !options.Destination.empty() || options.Report ||
                          !options.SaveAs.empty() || options.Products || !options.AutoFile.empty() ||
                          !options.MissingReportDir.empty();
    if (headless) {
        if (options.Origin.empty()) {
            std::cerr << Lx(LexTexts::OriginNeeded) << '\n';
            return 2;
        }
        options.Root = work.Root;
        options.ShippedRoot = work.ShippedRoot;
        options.FilesRoot = root;
        options.ProgramsDir = programsDir;
        return RunHeadless(options, std::cout, std::cerr);
    }

    g_startHandler = qInstallMessageHandler(EndWithoutWindow);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_startHandler);
    UseQtLanguage(app, JoinNative(root, "LANGUAGE"), CurrentTexts().Language());
    EditorEnvironment environment;
    environment.Root = root;
    environment.LanguageRoot = work.Root;
    environment.ShippedLanguageRoot = work.ShippedRoot;
    environment.ProgramsDir = programsDir;
    environment.Settings = settings;
    environment.InstallationIni = InstallationIniPaths(QCoreApplication::applicationDirPath().toStdString());
    environment.HelpDir = JoinNative(JoinNative(root, "HELP"), "LEXMEND");
    environment.ProgramPath = argv[0];
    environment.Store = &store;
    TForm1 window(environment);
    window.showMaximized();
    window.OfferWorkingCopy();
    return app.exec();
}
