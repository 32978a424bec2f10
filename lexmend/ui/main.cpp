#include "common/program_folders.h"
#include "common/text.h"
#include "lexmend/headless.h"
#include "lexmend/settings.h"
#include "lexmend/ui/editor_window.h"

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QDir>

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
            throw CLI::ValidationError("--products", "not a product code: " + item);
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
    std::cerr << "Lexmend cannot open its window: the window system cannot be reached (see above).\n"
                 "Without a window: lexmend --origin LANGUAGE [--destination LANGUAGE] --report\n";
    std::cerr.flush();
    std::_Exit(1);
}

int PrintMasterDigest() {
    std::string phrase;
    std::getline(std::cin, phrase);
    phrase = TrimSpaces(phrase);
    // Only such a phrase can ever turn master mode on: a digest of another would be useless.
    if (!IsMasterPassPhrase(phrase)) {
        std::cerr << "A master pass phrase is 12 capital letters (A to Z).\n";
        return 2;
    }
    std::cout << "[Advanced]\nMasterDigest=" << MasterDigest(phrase) << '\n';
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli("Lexmend, the language-file tool. Without options the window opens.");
    cli.allow_extras(); // Qt's own options pass through to the window
    HeadlessOptions options;
    std::string products;
    bool masterDigest = false;
    cli.add_option("--origin", options.Origin, "origin language");
    cli.add_option("--destination", options.Destination, "destination language");
    cli.add_flag("--report", options.Report,
                 "print the rows, the empty destination texts, the texts the save cuts or that are too long "
                 "for their display, and the texts whose accelerator or placeholders differ");
    cli.add_option("--save-as", options.SaveAs,
                   "save the destination as this language (an existing one is replaced; a new name has at "
                   "most 8 characters)");
    cli.add_option("--auto", options.AutoFile,
                   "fill empty destination texts from this numbered text file, as Auto does");
    cli.add_option("--missing-report", options.MissingReportDir,
                   "list the destination's missing texts in this folder as <destination>-missing.txt");
    cli.add_option("--products", products,
                   "product codes whose files an origin takes, e.g. 21,1 (default: all installed)");
    cli.add_flag("--master-digest", masterDigest,
                 "read a master pass phrase from standard input and print the installation's setting for it");
    try {
        cli.parse(argc, argv);
        if (!products.empty())
            options.Products = ParseCodes(products);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (masterDigest)
        return PrintMasterDigest();
    // Started from a folder without LANGUAGE/, an installed copy works on its installed
    // languages and looks for the programs beside itself.
    const std::string programDir = RunningProgramDir();
    const std::string root = ProgramFilesDir(".", programDir);
    const std::string programsDir = root == "." ? std::string() : programDir;
    const bool headless = !options.Origin.empty() || !options.Destination.empty() || options.Report ||
                          !options.SaveAs.empty() || options.Products || !options.AutoFile.empty() ||
                          !options.MissingReportDir.empty();
    if (headless) {
        if (options.Origin.empty()) {
            std::cerr << "--origin is needed\n";
            return 2;
        }
        options.Root = root;
        options.ProgramsDir = programsDir;
        return RunHeadless(options, std::cout, std::cerr);
    }

    g_startHandler = qInstallMessageHandler(EndWithoutWindow);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_startHandler);
    EditorEnvironment environment;
    environment.Root = root;
    environment.ProgramsDir = programsDir;
    environment.InstallationIni =
        QDir(QCoreApplication::applicationDirPath()).filePath(kInstallationIni).toStdString();
    environment.HelpDir = JoinNative(JoinNative(root, "HELP"), "LEXMEND");
    environment.ProgramPath = argv[0];
    TForm1 window(environment);
    window.showMaximized();
    return app.exec();
}
