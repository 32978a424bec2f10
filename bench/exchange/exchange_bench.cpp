// Every exchange in real time against kelmsim on a pseudo-terminal, as a user's program
// meets a communicator. Per sequence it prints the time it took beside what the line and
// the device themselves take: the line time (every byte both ways at 9600 baud) plus the
// device's answer times (kelmsim's own count of the time it took before each answer).
// Their ratio is what the program adds: waits it did not need, gaps it keeps, its own work.
// Beside them, how the time splits: the waits the program slept, the silences it waited out
// (reads that ran to the character time-out) and the reads that got their byte.
//
// bench_exchange [--kelmsim PATH] [--only TEXT] [--timing fast|standard] [--no-verify]
//                [--answer-times on|off] [--runs N]
//   PATH defaults to ../run/kelmsim beside this program; TEXT runs only the sequences whose
//   name holds it; with N runs each sequence is run N times and the fastest is shown.
#include "app/workspace.h"
#include "bench/exchange/measuring_clock.h"
#include "bench/support/kelmsim_process.h"
#include "config/image.h"
#include "exchange/call_lists.h"
#include "exchange/download.h"
#include "exchange/remote_programming.h"
#include "exchange/status_worker.h"
#include "exchange/upload.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kByteSeconds = 10.0 / 9600; // start bit, 8 data bits, stop bit

struct Options {
    std::string kelmsim = ProgramDir() + "/../run/kelmsim";
    std::string only;
    ExchangeTiming timing = ExchangeTiming::Fast;
    bool verify = true;
    std::string answerTimes = "on";
    int runs = 1;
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

// One measured run of a sequence.
struct Measure {
    bool ok = false;
    double wall = 0;
    MeasuringClock::Totals t;
    double answers = 0; // kelmsim's answer times, seconds
};

struct Bench {
    Options options;
    MeasuringClock clock;
    SilentUi ui;
    fs::path dir = fs::temp_directory_path() / ("kelm-bench-exchange-" + std::to_string(::getpid()));

    // A workspace on the terminal, with a configuration worth sending.
    void Attach(Workspace& ws, const KelmsimProcess& sim, const Kind& kind) {
        ws.CommPort.Clock = &clock;
        ws.CommPort.DevicePath = sim.path();
        ws.CommPort.Provider = CountingProvider(clock);
        ws.CurrentCustomer.TipoCentrale = kind.deviceType;
        ws.CurrentCustomer.Rel_firmware = kind.firmware;
        ws.Settings.Timing = options.timing;
        ws.Settings.VerifyTransfers = options.verify;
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

    // kelmsim of this kind on the given state file, writing its counts to a stats file.
    std::unique_ptr<KelmsimProcess> Simulator(const Kind& kind, const fs::path& state,
                                              const fs::path& stats) {
        auto args = kind.args;
        args.insert(args.end(), {"--answer-times", options.answerTimes, "--state", state.string(), "--stats",
                                 stats.string()});
        return std::make_unique<KelmsimProcess>(options.kelmsim, args);
    }

    // Runs `sequence` against a fresh kelmsim on `state`, prepared by `prepare` (an upload
    // before a download, say, not measured).
    Measure Once(const Kind& kind, const fs::path& state, const std::function<bool(Workspace&)>& sequence) {
        const fs::path stats = dir / "stats.json";
        fs::remove(stats);
        Measure m;
        {
            auto sim = Simulator(kind, state, stats);
            if (sim->path().empty()) {
                std::fprintf(stderr, "kelmsim did not start: %s\n", options.kelmsim.c_str());
                std::exit(1);
            }
            Workspace ws;
            Attach(ws, *sim, kind);
            clock.Reset();
            const auto start = std::chrono::steady_clock::now();
            m.ok = sequence(ws);
            m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m.t = clock.Read();
            CommClose(ws.CommPort);
        }
        std::ifstream in(stats);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_discarded())
            m.answers = json.value("answering_ms", 0) / 1000.0;
        return m;
    }

    void Print(const std::string& name, const Measure& m) {
        const double line = double(m.t.bytesIn + m.t.bytesOut) * kByteSeconds;
        const double device = line + m.answers;
        std::printf("| %-20s | %-4s | %7.2f | %6.2f | %7.2f | %7.2f | %5.2f | %6.2f | %7.2f | %6.2f | %5lld "
                    "/ %5lld |\n",
                    name.c_str(), m.ok ? "ok" : "FAIL", m.wall, line, m.answers, device,
                    device > 0 ? m.wall / device : 0.0, m.t.waits, m.t.silences, m.t.line, m.t.bytesOut,
                    m.t.bytesIn);
        std::fflush(stdout);
    }

    // The fastest of the runs; `fresh` runs before each (not measured).
    void Run(const std::string& name, const Kind& kind, const std::function<void(const fs::path&)>& fresh,
             const std::function<bool(Workspace&)>& sequence) {
        if (!Wanted(name))
            return;
        Measure best;
        for (int r = 0; r < options.runs; ++r) {
            const fs::path state = dir / "state.json";
            fresh(state);
            const Measure m = Once(kind, state, sequence);
            if (r == 0 || (m.ok && m.wall < best.wall))
                best = m;
        }
        Print(name, best);
    }
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--kelmsim" && value)
            o.kelmsim = argv[++i];
        else if (a == "--only" && value)
            o.only = argv[++i];
        else if (a == "--timing" && value)
            o.timing = ParseExchangeTiming(argv[++i]).value_or(ExchangeTiming::Fast);
        else if (a == "--no-verify")
            o.verify = false;
        else if (a == "--answer-times" && value)
            o.answerTimes = argv[++i];
        else if (a == "--runs" && value)
            o.runs = std::max(1, std::atoi(argv[++i]));
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    Bench b;
    b.options = ParseOptions(argc, argv);
    fs::create_directories(b.dir);
    std::printf("real time against kelmsim on a pseudo-terminal (answer times %s), %s timing, verification "
                "%s; seconds; ratio = time / (line + answers); fastest of %d run(s)\n\n",
                b.options.answerTimes.c_str(), ExchangeTimingName(b.options.timing),
                b.options.verify ? "on" : "off", b.options.runs);
    std::printf("| %-20s | %-4s | %7s | %6s | %7s | %7s | %5s | %6s | %7s | %6s | %13s |\n", "sequence", "",
                "time", "line", "answers", "device", "ratio", "waits", "silence", "reads", "bytes out/in");
    std::printf("|%s|------|---------|--------|---------|---------|-------|--------|---------|--------|------"
                "---------|\n",
                std::string(22, '-').c_str());

    const auto empty = [](const fs::path& state) { fs::remove(state); };
    for (const Kind& kind : kKinds) {
        // The upload goes into a communicator that holds nothing but what its firmware put
        // there; the download reads what a (clean, unmeasured) upload stored.
        const auto uploaded = [&](const fs::path& state) {
            fs::remove(state);
            b.Once(kind, state, [&](Workspace& ws) { return UploadConfiguration(ws, b.ui, "Send"); });
        };
        b.Run(std::string("upload ") + kind.label, kind, empty,
              [&](Workspace& ws) { return UploadConfiguration(ws, b.ui, "Send"); });
        b.Run(std::string("download ") + kind.label, kind, uploaded,
              [&](Workspace& ws) { return DownloadConfiguration(ws, b.ui, "Load"); });
    }
    for (const Kind& kind : {kKinds[1], kKinds[3]})
        b.Run(std::string("call lists ") + kind.label, kind, empty, [&](Workspace& ws) {
            CallLists lists;
            return LoadCallLists(ws, b.ui, lists);
        });
    b.Run("remote, 5 SMS", kKinds[2], empty, [&](Workspace& ws) {
        const std::vector<std::string> commands{"#*r*01*", "#*r*02*", "#*r*03*", "#*r*04*", "#*r*05*"};
        return SendRemoteCommands(ws, b.ui, commands, "0612345678") == RemoteSendResult::Sent;
    });
    b.Run("status, 3 cycles", kKinds[2], empty, [&](Workspace& ws) {
        std::mutex lock;
        int pictures = 0;
        StatusWorker worker(ws, [&](StatusMessage m) {
            std::lock_guard g(lock);
            pictures += m.code == StatusPicture;
            b.clock.Notify();
        });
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
    std::error_code ec;
    fs::remove_all(b.dir, ec);
    return 0;
}
