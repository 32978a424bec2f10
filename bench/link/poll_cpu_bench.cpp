// bench_poll_cpu [seconds] [--pty]
// Runs the module polling thread against a communicator that never answers, for the
// given real time (30 s by default), and prints the CPU time the process used. Waiting
// on the line must cost next to nothing: the reads block with a time-out.
#include "app/workspace.h"
#include "link/at_link.h"
#include "link/polling.h"
#include "link/sim_device.h"
#include "simulator/communicator.h"
#include "simulator/pty_server.h"

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    bool pty = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pty") == 0)
            pty = true;
        else
            seconds = std::max(1, std::atoi(argv[i]));
    }
    auto sim = std::make_shared<sim::Communicator>(*sim::ParseKind("A"));
    sim->Update([](sim::Faults& f, sim::ModuleState&, sim::ControllerState&) { f.silent = true; });
    sim::PtyServer server(sim);
    SilentUi ui;
    Workspace ws;
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
    if (pty) {
        std::string error;
        if (!server.Open(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        server.Start();
        ws.CommPort.DevicePath = server.DevicePath();
    } else {
        AttachSimulator(ws.CommPort, sim);
    }
    std::atomic<int> cycles{0};
    ws.Polling.OnPollMessage = [&cycles] { ++cycles; };

    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    StartStopPolling(ws, ui, true);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("polled a silent line (%s) for %.1f s: %d cycles, CPU %.4f s = %.3f%% of one core\n",
                pty ? "pseudo-terminal" : "in-process simulator", wall, cycles.load(), cpu,
                100.0 * cpu / wall);
    ws.AppClosing = true;
    StopPolling(ws, ui);
    return 0;
}
