/*
 * Parses kelmprog's command line with QCommandLineParser before any application object exists. It
 * registers help, version and --simulate, and also Qt's own options, hidden from help, so that
 * they are accepted. The result is either start options, or text and an exit status: help and
 * version go to standard output with 0, while a parse error, a stray argument or an unknown
 * simulator go to standard error with 2.
 */
#include "app/start_options.h"

#include "base/customer_record.h"
#include "common/nearest_word.h"

#include <QCommandLineParser>

namespace {

constexpr SimulatorKind kSimulatorKinds[] = {
    {"A", kDeviceTypeA},
    {"I-motorola", kDeviceTypeI},
    {"I-ericsson", kDeviceTypeI},
};

constexpr const char* kProgram = "kelmprog";

// The options every Qt application takes (QGuiApplication and QApplication), which the
// application object reads itself: accepted here so they are not taken for mistakes.
struct QtOption {
    const char* name;
    bool takesValue;
};
// takesValue tells the parser whether the next word is the option's value, so "-platform
// offscreen" does not leave a stray positional argument.
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"style", true},
    {"stylesheet", true},    {"dialogs", true},
    {"fontengine", true},    {"reverse", false},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"sync", false},
};

std::string HelpText(const QCommandLineParser& parser) {
    // Without an application object the parser does not know the program's name.
    return parser.helpText().replace("<executable_name>", kProgram).toStdString();
}

// "Unknown option 'simulat'." with the option meant, when one is near.
std::string OptionError(const QCommandLineParser& parser, const QStringList& known) {
    std::string text = std::string(kProgram) + ": " + parser.errorText().toStdString();
    // The loop breaks after the first unknown name, so at most one suggestion is made; an empty
    // NearestWord result adds none.
    for (const QString& name : parser.unknownOptionNames()) {
        std::vector<std::string> candidates;
        for (const QString& option : known)
            candidates.push_back(option.toStdString());
        const std::string meant = NearestWord(name.toStdString(), candidates);
        if (!meant.empty())
            text += " Did you mean '--" + meant + "'?";
        break;
    }
    return text + "\nRun '" + kProgram + " --help' for the options.\n";
}

} // namespace

const SimulatorKind* FindSimulatorKind(const std::string& name) {
    for (const SimulatorKind& kind : kSimulatorKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

StartCommand ParseStartOptions(const QStringList& arguments, const std::string& versionLine) {
    QCommandLineParser parser;
    // Qt's own options are words after one dash ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription("Programming application of the VR7214 GSM communicators: the customer "
                                     "archive, the editing pages of the whole configuration, download and "
                                     "upload over the serial cable, live status and call lists.");
    // Not the parser's own help option, whose --help-all would list Qt's options: without an
    // application object there are none to list.
    const QCommandLineOption help(QStringList{"h", "help"}, "Print this help.");
    parser.addOption(help);
    const QCommandLineOption version(QStringList{"v", "version"},
                                     "Print the program's name, release and source revision.");
    parser.addOption(version);
    const QCommandLineOption simulate(
        "simulate", "Use the built-in communicator simulator for this run (the settings stay as they are).",
        "A|I-motorola|I-ericsson");
    parser.addOption(simulate);
    // Each Qt option is added without a description and hidden, so the help lists only the
    // program's three own options.
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(qt.name, QString(), qt.takesValue ? "value" : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    StartCommand command;
    // A parse failure is checked first and ends with 2; help wins over version when both are
    // given, and both win over stray arguments or a bad --simulate.
    if (!parser.parse(arguments)) {
        command.err = OptionError(parser, {"help", "version", "simulate"});
        command.exitCode = 2;
        return command;
    }
    if (parser.isSet(help)) {
        command.out = HelpText(parser);
        return command;
    }
    if (parser.isSet(version)) {
        command.out = versionLine + '\n';
        return command;
    }
    // Only the first stray argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        command.err = std::string(kProgram) + ": unexpected argument '" +
                      parser.positionalArguments().front().toStdString() + "'.\nRun '" + kProgram +
                      " --help' for the options.\n";
        command.exitCode = 2;
        return command;
    }
    StartOptions options;
    if (parser.isSet(simulate)) {
        options.simulate = parser.value(simulate).toStdString();
        if (!FindSimulatorKind(options.simulate)) {
            // The list of accepted names is built from the table, e.g. "A, I-motorola,
            // I-ericsson", so it follows kSimulatorKinds.
            std::string kinds;
            for (const SimulatorKind& kind : kSimulatorKinds)
                kinds += std::string(kinds.empty() ? "" : ", ") + kind.name;
            command.err = "Unknown simulator '" + options.simulate + "': use one of " + kinds + ".\n";
            command.exitCode = 2;
            return command;
        }
    }
    // Options are set only here, so an empty options field tells the caller to print out and err
    // and exit with exitCode.
    command.options = options;
    return command;
}
