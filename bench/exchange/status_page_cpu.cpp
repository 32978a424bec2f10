// bench_status_page_cpu [seconds]
// The variant I status page as the program shows it, its worker polling kelmsim on a
// pseudo-terminal in real time, for the given time (60 s by default). Prints the CPU the
// program used, over the whole run and while idle between the worker's cycles (from the
// end of one cycle's queries to the start of the next); exits 1 when the idle figure
// reaches 2 % of one core.
#include "app/workspace.h"
#include "base/ui/qt_ui.h"
#include "common/files.h"
#include "exchange/status_state.h"
#include "exchange/ui/status_page.h"
#include "tests/support/kelmsim_process.h"

#include <QApplication>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kIdleLimitPercent = 2.0;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU and wall time summed over the idle stretches between cycles.
struct IdleMeter {
    double cpu = 0, wall = 0;
    double cpuAtStart = -1, wallAtStart = 0;
    int cycles = 0;

    void Handled(int code, int value) {
        if (code == StatusPicture && value == PictureAnswered) {
            cpuAtStart = CpuSeconds();
            wallAtStart = WallSeconds();
            ++cycles;
        } else if (code == StatusActivity && cpuAtStart >= 0) {
            cpu += CpuSeconds() - cpuAtStart;
            wall += WallSeconds() - wallAtStart;
            cpuAtStart = -1;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;

    Kelmsim sim({"--variant", "I", "--module", "motorola"});
    if (sim.path().empty()) {
        std::fprintf(stderr, "kelmsim did not start (run folder %s)\n", RunDir().c_str());
        return 2;
    }
    Workspace ws;
    if (const auto english = ReadFileBytes(RunDir() + "/LANGUAGE/English/English.ln3"))
        ws.Language.AssignText(*english);
    ws.Paths.BitmapDir = RunDir() + "/BITMAP/";
    ws.CommPort.DevicePath = sim.path();
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    QtUi ui;

    IdleMeter idle;
    const double cpuBefore = CpuSeconds();
    const double wallBefore = WallSeconds();
    {
        TfrmStato page(ws, ui, nullptr);
        QObject::connect(&page, &TfrmStato::statusMessageHandled,
                         [&idle](int code, int value) { idle.Handled(code, value); });
        page.resize(820, 600);
        page.show(); // the worker starts a second later, as in the program
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        app.exec();
        page.close();
    }
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = WallSeconds() - wallBefore;
    const double idlePercent = idle.wall > 0 ? 100.0 * idle.cpu / idle.wall : 0.0;
    std::printf("status page (variant I) on kelmsim %s for %.1f s: %d cycles\n", sim.path().c_str(), wall,
                idle.cycles);
    std::printf("CPU over the whole run: %.3f s = %.2f%% of one core\n", cpu, 100.0 * cpu / wall);
    std::printf("CPU while idle between cycles: %.3f s in %.1f s = %.2f%% of one core (limit %.0f%%)\n",
                idle.cpu, idle.wall, idlePercent, kIdleLimitPercent);
    return idle.cycles > 0 && idlePercent < kIdleLimitPercent ? 0 : 1;
}
