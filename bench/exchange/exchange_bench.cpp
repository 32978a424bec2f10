// Every exchange in real time against kelmsim on a pseudo-terminal, as a user's program
// meets a communicator. Per sequence it prints the time it took beside what that time is
// made of: the waits the sequence prescribes, the silences it waits out (reads that run to
// the 2-second character time-out) and the line (reads that got their character: the
// module's answer time and the bytes at 9600 baud). What is left over is the program's own
// work; a sequence that takes longer than its parts spends time where it should not.
//
// bench_exchange [--kelmsim PATH] [--only TEXT]
//   PATH defaults to ../run/kelmsim beside this program; TEXT runs only the sequences
//   whose name holds it.
#include "app/workspace.h"
#include "bench/exchange/measuring_clock.h"
#include "bench/support/kelmsim_process.h"
#include "config/image.h"
#include "exchange/call_lists.h"
#include "exchange/download.h"
#include "exchange/remote_programming.h"
#include "exchange/status_worker.h"
#include "exchange/upload.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string kelmsim = ProgramDir() + "/../run/kelmsim";
    std::string only;
};

struct Bench {
    Options options;
    MeasuringClock clock;
    SilentUi ui;

    // A workspace on the terminal, with a configuration worth sending.
    void Attach(Workspace& ws, const KelmsimProcess& sim, std::uint8_t deviceType,
                const std::string& firmware) {
        ws.CommPort.Clock = &clock;
        ws.CommPort.DevicePath = sim.path();
        ws.CommPort.Provider = CountingProvider(clock);
        ws.CurrentCustomer.TipoCentrale = deviceType;
        ws.CurrentCustomer.Rel_firmware = firmware;
        ws.ModuleReady = true;
        ResetImage(ws, false);
        for (std::size_t i = 0; i < 8; ++i)
            ws.Image.NumeriTelefonici[i].Numero = "02" + std::to_string(1234560 + i);
        for (auto& in : ws.Image.Ingressi)
            in.SMSAttiv = "Alarm on this input";
    }

    bool Wanted(const std::string& name) const {
        return options.only.empty() || name.find(options.only) != std::string::npos;
    }

    void Run(const std::string& name, const std::function<bool()>& sequence) {
        if (!Wanted(name))
            return;
        clock.Reset();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = sequence();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto t = clock.Read();
        const double parts = t.waits + t.silences + t.line;
        std::printf(
            "| %-22s | %-4s | %7.2f | %7.2f | %7.2f | %7.2f | %7.2f | %7.3f | %5.1f%% | %5lld / %5lld |\n",
            name.c_str(), ok ? "ok" : "FAIL", wall, t.waits, t.silences, t.line, parts, wall - parts,
            100 * (wall - parts) / wall, t.bytesOut, t.bytesIn);
        std::fflush(stdout);
    }
};

struct Kind {
    const char* label;
    std::vector<std::string> args;
    std::uint8_t deviceType;
    const char* firmware;
};

const Kind kKinds[] = {
    {"A 1.05", {"--variant", "A", "--firmware", "1.05"}, kDeviceTypeA, "1.05"},
    {"A 1.12", {"--variant", "A", "--firmware", "1.12"}, kDeviceTypeA, "1.12"},
    {"I MOTOROLA", {"--variant", "I", "--module", "motorola"}, kDeviceTypeI, "1.10"},
    {"I ERICSSON", {"--variant", "I", "--module", "ericsson"}, kDeviceTypeI, "1.10"},
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kelmsim") == 0)
            o.kelmsim = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0)
            o.only = argv[i + 1];
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    Bench b;
    b.options = ParseOptions(argc, argv);
    std::printf("real time against kelmsim on a pseudo-terminal; seconds (overhead = time - waits - "
                "silences - line)\n\n");
    std::printf("| %-22s | %-4s | %7s | %7s | %7s | %7s | %7s | %7s | %6s | %13s |\n", "sequence", "", "time",
                "waits", "silence", "line", "sum", "over", "over", "bytes out/in");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(24, '-').c_str(), "------", "---------",
                "---------", "---------", "---------", "---------", "---------", "--------",
                "---------------");

    for (const Kind& kind : kKinds) {
        const std::string upload = std::string("upload ") + kind.label;
        const std::string download = std::string("download ") + kind.label;
        if (!b.Wanted(upload) && !b.Wanted(download))
            continue;
        KelmsimProcess sim(b.options.kelmsim, kind.args);
        if (sim.path().empty()) {
            std::fprintf(stderr, "kelmsim did not start: %s\n", b.options.kelmsim.c_str());
            return 1;
        }
        Workspace ws;
        b.Attach(ws, sim, kind.deviceType, kind.firmware);
        b.Run(upload, [&] { return UploadConfiguration(ws, b.ui, "Send"); });
        b.Run(download, [&] { return DownloadConfiguration(ws, b.ui, "Load"); });
    }
    for (const Kind& kind : {kKinds[1], kKinds[3]}) {
        const std::string name = std::string("call lists ") + kind.label;
        if (!b.Wanted(name))
            continue;
        KelmsimProcess sim(b.options.kelmsim, kind.args);
        Workspace ws;
        b.Attach(ws, sim, kind.deviceType, kind.firmware);
        CallLists lists;
        b.Run(name, [&] { return LoadCallLists(ws, b.ui, lists); });
    }
    if (b.Wanted("remote, 5 SMS")) {
        KelmsimProcess sim(b.options.kelmsim, kKinds[2].args);
        Workspace ws;
        b.Attach(ws, sim, kDeviceTypeI, "1.10");
        const std::vector<std::string> commands{"#*r*01*", "#*r*02*", "#*r*03*", "#*r*04*", "#*r*05*"};
        b.Run("remote, 5 SMS",
              [&] { return SendRemoteCommands(ws, b.ui, commands, "0612345678") == RemoteSendResult::Sent; });
    }
    if (b.Wanted("status, 3 cycles")) {
        KelmsimProcess sim(b.options.kelmsim, kKinds[2].args);
        Workspace ws;
        b.Attach(ws, sim, kDeviceTypeI, "1.10");
        std::mutex lock;
        int pictures = 0;
        StatusWorker worker(ws, [&](StatusMessage m) {
            std::lock_guard g(lock);
            pictures += m.code == StatusPicture;
            b.clock.Notify();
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
