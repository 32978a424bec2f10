// The main window's download beside kelmctl's, in real time against the same kelmsim on a
// pseudo-terminal. The window runs as the program does (settings, polling thread, progress
// dialog, windows kept alive during the waits) on an offscreen display; its Download
// command is pressed while the polling thread is in the middle of a cycle, as a user would.
//
// bench_gui_transfer [--runs N] [--firmware F] [--kelmsim PATH] [--run-dir DIR]
//   defaults: 3 runs, firmware 1.00, the programs in ../run beside this program.
#include "app/ui/main_window.h"
#include "app/ui/main_wiring.h"
#include "app/workspace.h"
#include "base/startup.h"
#include "base/ui/progress_dialog.h"
#include "base/ui/qt_ui.h"
#include "bench/support/kelmsim_process.h"
#include "link/link_setup.h"

#include <QApplication>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    int runs = 3;
    std::string firmware = "1.00";
    std::string runDir = ProgramDir() + "/../run";
};

// The program's own Ui, except that a message is printed instead of waiting for a click.
class BenchUi final : public QtUi {
public:
    MessageButton ShowMessageText(const std::string& text, MessageKind, unsigned buttons) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        ++messages;
        return (buttons & ButtonYes) ? ButtonYes : ButtonOk;
    }
    int messages = 0;
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Lets the window live (poll notifications, repaints) for a while, or until ready() holds.
bool Live(
    double seconds, const std::function<bool()>& ready = [] { return false; }) {
    const auto start = std::chrono::steady_clock::now();
    while (Seconds(start) < seconds) {
        if (ready())
            return true;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ready();
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--firmware") == 0)
            o.firmware = argv[i + 1];
        else if (std::strcmp(argv[i], "--run-dir") == 0)
            o.runDir = argv[i + 1];
    }
    return o;
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// A run that met a stray delay on the line (either side) weighs less in the median.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = ParseOptions(argc, argv);
    const fs::path home = fs::temp_directory_path() / ("kelm-bench-gui-" + std::to_string(::getpid()));
    // Goes last, after the simulators have written their state.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removeHome(&home, [](const fs::path* p) {
        std::error_code ec;
        fs::remove_all(*p, ec);
    });
    fs::create_directories(home / "LANGUAGE" / "English");
    fs::copy_file(fs::path(o.runDir) / "LANGUAGE" / "English" / "English.ln3",
                  home / "LANGUAGE" / "English" / "English.ln3", fs::copy_options::overwrite_existing);

    const std::string kelmctl = "cd '" + o.runDir + "' && XDG_CONFIG_HOME='" + home.string() + "' ./kelmctl ";
    const auto portOf = [&](const KelmsimProcess& sim) {
        return " --port " + sim.path() + " --variant A --firmware " + o.firmware;
    };
    // A configuration in the communicator, so that every record is there to be read; then
    // two communicators holding it, one for the window (whose polling thread keeps using
    // its line) and one for kelmctl.
    const std::string state = (home / "sim.json").string();
    {
        KelmsimProcess sim(o.runDir + "/kelmsim",
                           {"--variant", "A", "--firmware", o.firmware, "--state", state});
        if (sim.path().empty() ||
            RunShell(kelmctl + "image defaults --variant A > '" + (home / "image.json").string() + "'") !=
                0 ||
            RunShell(kelmctl + "upload" + portOf(sim) + " --yes --in '" + (home / "image.json").string() +
                     "' >/dev/null") != 0) {
            std::fprintf(stderr, "could not prepare the communicator\n");
            return 1;
        }
    }
    fs::copy_file(state, home / "sim-window.json");
    fs::copy_file(state, home / "sim-kelmctl.json");
    KelmsimProcess simWindow(o.runDir + "/kelmsim", {"--variant", "A", "--firmware", o.firmware, "--state",
                                                     (home / "sim-window.json").string()});
    KelmsimProcess simKelmctl(o.runDir + "/kelmsim", {"--variant", "A", "--firmware", o.firmware, "--state",
                                                      (home / "sim-kelmctl.json").string()});
    if (simWindow.path().empty() || simKelmctl.path().empty()) {
        std::fprintf(stderr, "kelmsim did not start\n");
        return 1;
    }

    QSettings store(QString::fromStdString((home / "Kelm.ini").string()), QSettings::IniFormat);
    store.setValue("Communication/Device", QString::fromStdString(simWindow.path()));
    store.setValue("Miscellaneous/TipoCentrale", "21");
    store.setValue("Miscellaneous/Firmware", QString::fromStdString(o.firmware));
    store.setValue("Miscellaneous/Language", "English");
    store.sync();
    Workspace ws;
    BenchUi ui;
    LoadSettings(ws, store, ui, {home.string(), "English (United Kingdom)", '/', "", ""});
    InitCommPort(ws);
    TfrmMain window(ws, store, ui);
    window.languageChooser = nullptr;
    ui.SetParent(&window);
    new MainWiring(window, ws, ui);
    TfrmProg progress(&window);
    ConnectProgress(ui, progress);
    window.show();
    if (!Live(60, [&] { return ws.ModuleReady.load(); })) {
        std::fprintf(stderr, "the polling thread never found the module\n");
        return 1;
    }

    std::printf("variant A download, firmware %s, real time against two kelmsim holding the same "
                "configuration\n\n",
                o.firmware.c_str());
    std::printf("| run | window s | kelmctl s | window / kelmctl "
                "|\n|-----|----------|-----------|------------------|\n");
    std::vector<double> gui, cli;
    for (int run = 1; run <= o.runs; ++run) {
        // The polling thread gets going again and is caught in the middle of its cycle.
        Live(3.5);
        const int shown = ui.messages;
        auto start = std::chrono::steady_clock::now();
        window.RunCommand(TfrmMain::Command::Download);
        gui.push_back(Seconds(start));
        if (ui.messages != shown || !ws.ModuleReady)
            std::fprintf(stderr, "run %d: the window's download failed\n", run);

        start = std::chrono::steady_clock::now();
        const int exit = RunShell(kelmctl + "download" + portOf(simKelmctl) + " --out /dev/null");
        cli.push_back(Seconds(start));
        if (exit != 0)
            std::fprintf(stderr, "run %d: kelmctl download exited %d\n", run, exit);
        std::printf("| %3d | %8.2f | %9.2f | %15.1f%% |\n", run, gui.back(), cli.back(),
                    100 * gui.back() / cli.back());
        std::fflush(stdout);
    }
    const auto start = std::chrono::steady_clock::now();
    RunShell(kelmctl + "lang 1 >/dev/null");
    const double startUp = Seconds(start);
    std::printf(
        "| mean | %7.2f | %9.2f | %15.1f%% |\n| median | %5.2f | %9.2f | %15.1f%% |\n\nkelmctl's own start "
        "and end (kelmctl lang 1): %.2f s, included in its times above\n",
        Mean(gui), Mean(cli), 100 * Mean(gui) / Mean(cli), Median(gui), Median(cli),
        100 * Median(gui) / Median(cli), startUp);
    ws.AppClosing = true;
    return 0;
}
