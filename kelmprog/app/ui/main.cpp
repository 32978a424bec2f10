// Kelmprog, the programming application: settings, language, then the main window.
#include "app/ui/guarded_application.h"
#include "app/ui/main_window.h"
#include "app/ui/main_wiring.h"
#include "app/workspace.h"
#include "base/settings.h"
#include "base/startup.h"
#include "base/ui/progress_dialog.h"
#include "base/ui/qt_ui.h"
#include "link/link_setup.h"
#include "link/sim_device.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QStyleFactory>

#include <cstdio>
#include <optional>
#include <string>

namespace {

struct StartOptions {
    // A simulator kind for this run's port ("A", "I-motorola", "I-ericsson"); empty: the
    // port of the settings.
    std::string simulate;
};

// The simulators a run can start with, and the device type each one is.
struct SimulatorKind {
    const char* name;
    std::uint8_t deviceType;
};
constexpr SimulatorKind kSimulatorKinds[] = {
    {"A", kDeviceTypeA},
    {"I-motorola", kDeviceTypeI},
    {"I-ericsson", kDeviceTypeI},
};

const SimulatorKind* FindSimulatorKind(const std::string& name) {
    for (const SimulatorKind& kind : kSimulatorKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

// Reads the command line. nullopt: the program ends at once with exitCode (help asked
// for, or an option it does not know).
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Programming application of the VR7214 GSM communicators.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption simulate(
        "simulate", "Use the built-in communicator simulator for this run (the settings stay as they are).",
        "A|I-motorola|I-ericsson");
    parser.addOption(simulate);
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
    StartOptions options;
    if (parser.isSet(simulate)) {
        options.simulate = parser.value(simulate).toStdString();
        if (!FindSimulatorKind(options.simulate)) {
            std::string kinds;
            for (const SimulatorKind& kind : kSimulatorKinds)
                kinds += std::string(kinds.empty() ? "" : ", ") + kind.name;
            std::fprintf(stderr, "Unknown simulator '%s': use one of %s.\n", options.simulate.c_str(),
                         kinds.c_str());
            exitCode = 2;
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Kelmprog");
    QApplication::setOrganizationName("Kelm");
    // Desktops match the window to its menu entry (kelmprog.desktop) by this name.
    QGuiApplication::setDesktopFileName("kelmprog");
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
    LoadSettings(ws, *store, ui, CurrentEnvironment(), WaitingPacks::Unpack);
    InitCommPort(ws);
    if (const SimulatorKind* kind = FindSimulatorKind(options->simulate)) {
        ws.CurrentCustomer.TipoCentrale = kind->deviceType;
        if (kind->deviceType == kDeviceTypeI) // its controller has a single firmware family
            ws.CurrentCustomer.Rel_firmware = AppSettings{}.Firmware;
        UseSimulator(ws, kind->name);
    }

    TfrmMain mainWindow(ws, *store, ui);
    ui.SetParent(&mainWindow);
    new MainWiring(mainWindow, ws, ui); // the window's child
    ConnectPinDialog(ui, ws, &mainWindow);
    TfrmProg progress(&mainWindow);
    ConnectProgress(ui, progress);

    mainWindow.showMaximized();
    const int result = QApplication::exec();
    app.SetUi(nullptr);
    return result;
}
