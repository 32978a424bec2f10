// bench_unplug_cpu [seconds] [--run-dir DIR]
// The window as the program runs it, on kelmsim reached through a link as an adapter's
// /dev/serial/by-id/ name is, in real time on an offscreen display. For variant A (the
// polling thread) and for variant I (its status page open, the worker polling), the
// cable is pulled: how long until the window shows the port gone, and the CPU the whole
// program uses over the following seconds (10 by default); then the cable goes back in and
// the time until the communicator answers again is measured. Exits 1 when the CPU reaches
// 5 % of one core, the loss is seen later than 2 s, or the communicator never comes back.
#include "app/ui/main_window.h"
#include "app/ui/main_wiring.h"
#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "base/startup.h"
#include "base/ui/qt_ui.h"
#include "bench/support/kelmsim_process.h"
#include "link/link_setup.h"

#include <QApplication>
#include <QSettings>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using Clocked = std::chrono::steady_clock;

namespace {

constexpr double kCpuLimitPercent = 5.0;
constexpr double kDetectLimitSeconds = 2.0;

class BenchUi final : public QtUi {
public:
    MessageButton ShowMessageText(const std::string& text, MessageKind, unsigned buttons) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return (buttons & ButtonYes) ? ButtonYes : ButtonOk;
    }
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double Since(Clocked::time_point start) {
    return std::chrono::duration<double>(Clocked::now() - start).count();
}

// Lets the window live until ready() or the limit: the seconds it took, nullopt at the limit.
template <class Ready> std::optional<double> Live(double seconds, Ready ready) {
    const auto start = Clocked::now();
    while (!ready()) {
        if (Since(start) > seconds)
            return std::nullopt;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Since(start);
}

struct Run {
    const char* name;
    std::vector<std::string> kelmsim;
    const char* type;
    bool statusPage;
};

bool Measure(const Run& run, const std::string& runDir, const fs::path& home, int seconds) {
    const fs::path link = home / "by-id" / "usb-Kelm_Bench_Adapter-if00-port0";
    fs::create_directories(link.parent_path());
    std::vector<std::string> args = run.kelmsim;
    args.insert(args.end(), {"--state", (home / (std::string(run.name) + ".json")).string()});
    auto sim = std::make_unique<KelmsimProcess>(runDir + "/kelmsim", args);
    const auto plug = [&] {
        std::error_code ec;
        fs::remove(link, ec);
        fs::create_symlink(sim->path(), link);
    };
    plug();

    QSettings store(QString::fromStdString((home / "Kelm.ini").string()), QSettings::IniFormat);
    store.setValue("Communication/Device", QString::fromStdString(link.string()));
    store.setValue("Miscellaneous/TipoCentrale", run.type);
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
    window.show();
    if (run.statusPage)
        window.Pages().ShowPage(PageId::Status);
    const auto connected = [&] { return ws.Connection.State() == ConnectionState::Connected; };
    if (!Live(60, connected)) {
        std::fprintf(stderr, "%s: never connected\n", run.name);
        return false;
    }
    Live(2, [] { return false; });

    sim.reset();
    std::error_code ec;
    fs::remove(link, ec); // udev takes the by-id name away with the adapter
    const auto gone = Live(10, [&] { return ws.Connection.State() == ConnectionState::PortGone; });
    const double cpuBefore = CpuSeconds();
    const auto start = Clocked::now();
    Live(seconds, [] { return false; });
    const double cpu = CpuSeconds() - cpuBefore;
    const double percent = 100.0 * cpu / Since(start);

    sim = std::make_unique<KelmsimProcess>(runDir + "/kelmsim", args);
    plug();
    const auto back = Live(60, connected);
    const auto shown = [](const std::optional<double>& s) {
        char text[32] = "never";
        if (s)
            std::snprintf(text, sizeof text, "%.2f s", *s);
        return std::string(text);
    };
    std::printf("| %s | %s | %.3f s in %d s = %.2f %% | %s |\n", run.name, shown(gone).c_str(), cpu, seconds,
                percent, shown(back).c_str());
    std::fflush(stdout);
    ws.AppClosing = true;
    return gone && *gone <= kDetectLimitSeconds && percent < kCpuLimitPercent && back;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 10;
    std::string runDir = ProgramDir() + "/../run";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--run-dir") == 0 && i + 1 < argc)
            runDir = argv[++i];
        else
            seconds = std::max(1, std::atoi(argv[i]));
    }
    const fs::path home = fs::temp_directory_path() / ("kelm-bench-unplug-" + std::to_string(::getpid()));
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removeHome(&home, [](const fs::path* p) {
        std::error_code ec;
        fs::remove_all(*p, ec);
    });
    fs::create_directories(home / "LANGUAGE" / "English");
    fs::copy_file(fs::path(runDir) / "LANGUAGE" / "English" / "English.ln3",
                  home / "LANGUAGE" / "English" / "English.ln3", fs::copy_options::overwrite_existing);

    const Run runs[] = {
        {"variant A, polling", {"--variant", "A", "--firmware", "1.10"}, "21", false},
        {"variant I, status page open", {"--variant", "I", "--module", "motorola"}, "22", true},
    };
    std::printf("cable pulled, then put back (limits: seen within %.0f s, CPU below %.0f %% of one core)\n\n",
                kDetectLimitSeconds, kCpuLimitPercent);
    std::printf(
        "| window | port gone seen after | CPU of the program after the unplug | answering again after "
        "the replug |\n|---|---|---|---|\n");
    bool ok = true;
    for (const Run& run : runs)
        ok = Measure(run, runDir, home, seconds) && ok;
    return ok ? 0 : 1;
}
