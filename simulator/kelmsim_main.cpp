// kelmsim: a communicator on a pseudo-terminal, for trying the programs without hardware.
#include "common/command_line.h"
#include "simulator/communicator.h"
#include "simulator/pty_server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

// The server that OnSignal stops. It is set only while Serve runs, so a signal that comes before
// the device is open, or after serving ends, does nothing.
sim::PtyServer* g_server = nullptr;

// Handler for SIGINT and SIGTERM. It only asks the server to stop, so Serve returns and main still
// goes on to save the state and the stats.
extern "C" void OnSignal(int) {
    if (g_server)
        g_server->Stop();
}

// Reads the whole file as raw bytes into `text`. It returns false only when the file cannot be
// opened, and main takes that to mean there is no saved state yet.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Writes one JSON object on one line. The answering time is cut to whole milliseconds by
// duration_cast. The result is the stream's state after writing, so a failed open or a failed
// write both give false.
bool WriteStats(const std::string& path, const sim::Communicator& communicator) {
    const sim::Stats s = communicator.GetStats();
    std::ofstream out(path, std::ios::trunc);
    out << "{\"answering_ms\": " << std::chrono::duration_cast<std::chrono::milliseconds>(s.answering).count()
        << ", \"answers\": " << s.answers << ", \"bytes_in\": " << s.bytesIn
        << ", \"bytes_out\": " << s.bytesOut
        << ", \"line_fault_happened\": " << (communicator.LineFaultHappened() ? "true" : "false") << "}\n";
    return bool(out);
}

} // namespace

// Reads the options and builds the communicator, then serves it on a pseudo-terminal until a
// signal, then saves the state and the stats. Exit code 2 means an unknown communicator and 1
// means a file or device error.
int main(int argc, char** argv) {
    CLI::App app{"kelmsim: a simulated communicator on a pseudo-terminal", "kelmsim"};
    AddVersionFlag(app, "kelmsim");
    std::string variant = "A", module = "motorola", firmware = "1.10", stateFile, errorCommand, lineFault,
                statsFile, answerTimes = "on";
    std::vector<std::string> faults;
    bool pinLock = false;
    std::optional<std::uint32_t> randomSeed;
    std::uint64_t within = 4000;
    int ignoreSooner = 0;
    // Lower-case variants are accepted here and folded to "A" or "I" further down.
    app.add_option("--variant", variant, "A or I")->check(CLI::IsMember({"A", "I", "a", "i"}));
    app.add_option("--module", module,
                   "module of variant I: motorola, ericsson or siemens (not supported by transfers)")
        ->check(CLI::IsMember({"motorola", "ericsson", "siemens"}, CLI::ignore_case));
    app.add_option("--firmware", firmware, "firmware revision of the communicator");
    app.add_option("--state", stateFile, "keep the memories in this file between runs");
    app.add_option("--fault", faults,
                   "silent, garbage, unsolicited (RING and +CREG between replies), slow (the module "
                   "answers 2.5 s late), no-network, busy, refuse-pass-through, empty-slot-ok (an empty "
                   "SMS slot reads as a bare OK)")
        ->check(CLI::IsMember({"silent", "garbage", "unsolicited", "slow", "no-network", "busy",
                               "refuse-pass-through", "empty-slot-ok"}));
    app.add_option("--error-command", errorCommand,
                   "answer this command (e.g. +CSQ) with ERROR; several separated by commas");
    app.add_flag("--pin-lock", pinLock, "the SIM asks for its PIN (1234) at power-up");
    app.add_option("--line-fault", lineFault,
                   "one fault of the cable: [to:|from:]drop@N, flip@N[:MASK], dup@N (byte N of that "
                   "direction, counted from 0), from:urc@N[:CODE] (a code after the line of byte N), "
                   "from:stall@N[:MS], hangup@N")
        ->check([](const std::string& text) {
            return sim::ParseLineFault(text) ? std::string() : "not a line fault: " + text;
        });
    app.add_option("--random-line-fault", randomSeed,
                   "one line fault of any kind at a random byte, chosen by this seed (see --within)");
    app.add_option("--within", within, "the random line fault comes within this many bytes (default 4000)");
    app.add_option("--answer-times", answerTimes,
                   "on: each answer takes the time a real module takes for its kind of command "
                   "(default); off: every answer comes at once")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--ignore-sooner", ignoreSooner,
                   "the module misses any command sent sooner than this many ms after its last answer");
    app.add_option("--stats", statsFile,
                   "on exit, write what the communicator spent answering and the bytes it saw (JSON)");
    // A value means the run ends here with that exit code; nullopt means carry on.
    if (const std::optional<int> ended = ParseCommandLine(app, argc, argv))
        return *ended;

    // Example: `--variant i --module siemens` gives "I-siemens", and ParseKind then gets
    // "I-siemens:1.10". For variant A the module option is ignored.
    const std::string kind = (variant == "A" || variant == "a") ? "A" : "I-" + module;
    auto config = sim::ParseKind(kind + ":" + firmware);
    if (!config) {
        std::cerr << "kelmsim: unknown communicator " << kind << '\n';
        return 2;
    }
    // Set before the communicator is built from this config.
    config->answerTimes = answerTimes == "on";
    auto communicator = std::make_shared<sim::Communicator>(*config);
    std::string text, error;
    // A missing state file is not an error, and the run starts with fresh memories. Only a file
    // that reads but fails to load stops the run, with exit 1.
    if (!stateFile.empty() && ReadFile(stateFile, text) && !communicator->LoadState(text, error)) {
        std::cerr << "kelmsim: " << stateFile << ": " << error << '\n';
        return 1;
    }
    // Each --fault is OR'ed in, so naming one twice is harmless. The PIN lock is also OR'ed in, so
    // a lock kept in the state file stays even without --pin-lock.
    communicator->Update([&](sim::Faults& f, sim::ModuleState& m, sim::ControllerState&) {
        for (const auto& fault : faults) {
            f.silent |= fault == "silent";
            f.garbage |= fault == "garbage";
            f.unsolicited |= fault == "unsolicited";
            f.noNetwork |= fault == "no-network";
            f.busyWarnings |= fault == "busy";
            f.refusePassThrough |= fault == "refuse-pass-through";
            f.emptySlotOk |= fault == "empty-slot-ok";
            if (fault == "slow")
                f.replyDelay = std::chrono::milliseconds(2500);
        }
        // These two overwrite what is there even when left at their defaults: an empty command and
        // 0 ms.
        f.errorCommand = errorCommand;
        f.ignoreSooner = std::chrono::milliseconds(ignoreSooner);
        m.pinLock |= pinLock;
    });
    // Comes after the updates above, so the module powers up with the faults and the PIN lock
    // already in place.
    communicator->PowerCycle();
    // A random seed wins over --line-fault. The chosen fault is printed in the text form
    // --line-fault takes, so the same run can be repeated.
    if (randomSeed) {
        const auto fault = sim::RandomLineFault(*randomSeed, within);
        std::cerr << "kelmsim: line fault " << sim::LineFaultText(fault) << '\n';
        communicator->SetLineFault(fault);
    } else if (!lineFault.empty()) {
        communicator->SetLineFault(*sim::ParseLineFault(lineFault));
    }

    sim::PtyServer server(communicator);
    if (!server.Open(error)) {
        std::cerr << "kelmsim: " << error << '\n';
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The device path goes to stdout for whoever opens the line. std::endl flushes it before Serve
    // blocks.
    std::cout << server.DevicePath() << std::endl;
    server.Serve();
    // Cleared so that a signal during the saving below no longer reaches Stop.
    g_server = nullptr;
    // The state is written only after serving ends, and the file is truncated first. If this write
    // fails, exit 1 comes before the stats are written.
    if (!stateFile.empty()) {
        std::ofstream out(stateFile, std::ios::binary | std::ios::trunc);
        out << communicator->SaveState();
        if (!out) {
            std::cerr << "kelmsim: cannot write " << stateFile << '\n';
            return 1;
        }
    }
    if (!statsFile.empty() && !WriteStats(statsFile, *communicator)) {
        std::cerr << "kelmsim: cannot write " << statsFile << '\n';
        return 1;
    }
    return 0;
}
