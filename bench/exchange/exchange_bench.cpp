// Runs every exchange against the in-process simulator on a scaled real clock and prints,
// per sequence, its wall time beside the fixed waits it made, the time it spent waiting
// for the line (replies at 9600 baud, the module's answer time, read time-outs) and the
// CPU time it used. What is left of the wall time is the program's own overhead.
//
// bench_exchange [scale]   (default 10: ten times faster than real time)
#include "app/workspace.h"
#include "bench/exchange/scaled_clock.h"
#include "config/image.h"
#include "exchange/call_lists.h"
#include "exchange/download.h"
#include "exchange/remote_programming.h"
#include "exchange/status_worker.h"
#include "exchange/upload.h"
#include "link/sim_device.h"
#include "simulator/communicator.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

struct Bench {
    ScaledClock clock;
    SilentUi ui;

    explicit Bench(double scale) : clock(scale) {}

    // A workspace attached to `sim`, with a configuration worth sending.
    void Attach(Workspace& ws, const std::shared_ptr<sim::Communicator>& sim) {
        ws.CommPort.Clock = &clock;
        AttachSimulator(ws.CommPort, sim);
        ws.CommPort.Provider = CountingProvider(ws.CommPort.Provider);
        ws.CurrentCustomer.TipoCentrale =
            sim->config().variant == sim::Variant::A ? kDeviceTypeA : kDeviceTypeI;
        ws.CurrentCustomer.Rel_firmware = sim->config().firmware;
        ws.ModuleReady = true;
        ResetImage(ws, false);
        for (std::size_t i = 0; i < 8; ++i)
            ws.Image.NumeriTelefonici[i].Numero = "02" + std::to_string(1234560 + i);
        for (auto& in : ws.Image.Ingressi)
            in.SMSAttiv = "Alarm on this input";
    }

    void Run(const char* name, const std::function<bool()>& sequence) {
        clock.Reset();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds();
        const bool ok = sequence();
        const double cpuUsed = CpuSeconds() - cpu;
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double wall = real * clock.Scale();
        const double overhead = wall - clock.WaitSeconds() - clock.ReadSeconds();
        std::printf("%-28s %-4s %9.1f %9.1f %9.1f %12.1f %9.1f %7.2f%%\n", name, ok ? "ok" : "FAIL", wall,
                    clock.WaitSeconds(), clock.ReadSeconds(), overhead / clock.Scale() * 1000, cpuUsed * 1000,
                    100 * cpuUsed / real);
        std::fflush(stdout);
    }
};

std::shared_ptr<sim::Communicator> Simulator(const char* kind, const char* firmware) {
    auto config = sim::ParseKind(kind);
    config->firmware = firmware;
    return std::make_shared<sim::Communicator>(*config);
}

void TransferPair(Bench& b, const char* kind, const char* firmware, const std::string& label) {
    Workspace ws;
    b.Attach(ws, Simulator(kind, firmware));
    b.Run(("upload " + label).c_str(), [&] { return UploadConfiguration(ws, b.ui, "Send"); });
    b.Run(("download " + label).c_str(), [&] { return DownloadConfiguration(ws, b.ui, "Load"); });
}

} // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (scale <= 0) {
        std::fprintf(stderr, "usage: bench_exchange [scale]\n");
        return 2;
    }
    Bench b(scale);
    std::printf(
        "time scale %.0fx; seconds are the communicator's (scaled) time, overhead and CPU in real ms\n",
        scale);
    std::printf("%-28s %-4s %9s %9s %9s %12s %9s %8s\n", "sequence", "", "wall s", "waits s", "line s",
                "overhead ms", "CPU ms", "CPU");
    TransferPair(b, "A", "1.05", "A 1.05");
    TransferPair(b, "A", "1.12", "A 1.12");
    TransferPair(b, "I-motorola", "1.10", "I MOTOROLA");
    TransferPair(b, "I-ericsson", "1.10", "I ERICSSON");

    for (const char* kind : {"A", "I-ericsson"}) {
        Workspace ws;
        b.Attach(ws, Simulator(kind, "1.10"));
        CallLists lists;
        b.Run((std::string("call lists ") + kind).c_str(), [&] { return LoadCallLists(ws, b.ui, lists); });
    }
    {
        Workspace ws;
        b.Attach(ws, Simulator("I-motorola", "1.10"));
        const std::vector<std::string> commands{"#*r*01*", "#*r*02*", "#*r*03*", "#*r*04*", "#*r*05*"};
        b.Run("remote, 5 SMS",
              [&] { return SendRemoteCommands(ws, b.ui, commands, "0612345678") == RemoteSendResult::Sent; });
    }
    {
        Workspace ws;
        b.Attach(ws, Simulator("I-motorola", "1.10"));
        std::mutex lock;
        int pictures = 0;
        StatusWorker worker(ws, [&](StatusMessage m) {
            std::lock_guard g(lock);
            pictures += m.code == StatusPicture;
        });
        b.Run("status, 3 cycles", [&] {
            IgnoreThisThread(true);
            worker.Start();
            b.clock.WaitUntil(Clock::Never, [&] {
                std::lock_guard g(lock);
                return pictures >= 3;
            });
            worker.Stop(b.ui);
            IgnoreThisThread(false);
            return true;
        });
    }
    return 0;
}
