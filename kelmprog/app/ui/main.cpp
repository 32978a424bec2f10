// Kelmprog, the programming application: settings, language, then the main window.
#include "app/start_options.h"
#include "app/ui/guarded_application.h"
#include "app/ui/main_window.h"
#include "app/ui/main_wiring.h"
#include "app/workspace.h"
#include "base/settings.h"
#include "base/startup.h"
#include "base/ui/progress_dialog.h"
#include "base/ui/qt_ui.h"
#include "common/version.h"
#include "common/window_start_guard.h"
#include "common/window_system.h"
#include "link/link_setup.h"
#include "link/sim_device.h"

#include <QSettings>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Each argument is decoded from the local 8-bit encoding, the program name included.
QStringList CommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Added to every no-window message, pointing to the command-line tool instead.
constexpr const char* kWithoutWindow = "Without a window, kelmctl does the same work from the command line "
                                       "(kelmctl --help).";

} // namespace

int main(int argc, char** argv) {
    // The command line first: --help and --version need no window system, and a wrong
    // option is said before one is looked for.
    const StartCommand command = ParseStartOptions(CommandLine(argc, argv), VersionLine("kelmprog"));
    // Help, version and error texts are printed even when the program goes on; empty strings print
    // nothing.
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    // Without options the run ends here, with the exit code chosen by the parser.
    if (!command.options)
        return command.exitCode;
    const std::optional<StartOptions>& options = command.options;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The window system is checked before any QApplication exists; a non-empty reason ends the
    // start with exit code 1.
    if (const std::string missing = MissingWindowSystem(arguments, ProcessEnvironment); !missing.empty()) {
        std::fputs(NoWindowMessage("kelmprog", missing, kWithoutWindow).c_str(), stderr);
        return 1;
    }
    // The guard exists only across the GuardedApplication constructor: it is built with its
    // message just before and reset right after.
    std::optional<WindowStartGuard> guard(
        std::in_place,
        NoWindowMessage("kelmprog", "the window system cannot be reached (see above)", kWithoutWindow));
    GuardedApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName("Kelmprog");
    QApplication::setOrganizationName("Kelm");
    // Desktops match the window to its menu entry (kelmprog.desktop) by this name.
    QGuiApplication::setDesktopFileName("kelmprog");

    Workspace ws;
    QtUi ui;
    app.SetUi(&ui);
    const std::unique_ptr<QSettings> store = OpenUserSettings();
    LoadSettings(ws, *store, ui, CurrentEnvironment(), WaitingPacks::Unpack);
    InitCommPort(ws);
    // When FindSimulatorKind gives null, the device settings stay as loaded.
    if (const SimulatorKind* kind = FindSimulatorKind(options->simulate)) {
        ws.CurrentCustomer.TipoCentrale = kind->deviceType;
        if (kind->deviceType == kDeviceTypeI) // its controller has a single firmware family
            ws.CurrentCustomer.Rel_firmware = AppSettings{}.Firmware;
        UseSimulator(ws, kind->name);
    }

    TfrmMain mainWindow(ws, *store, ui);
    // From here on the UI's dialogs have the main window as their parent.
    ui.SetParent(&mainWindow);
    new MainWiring(mainWindow, ws, ui); // the window's child
    ConnectPinDialog(ui, ws, &mainWindow);
    TfrmProg progress(&mainWindow);
    ConnectProgress(ui, progress);

    mainWindow.showMaximized();
    const int result = QApplication::exec();
    // app is destroyed after ui, so the UI pointer is taken back before ui goes out of scope.
    app.SetUi(nullptr);
    return result;
}
