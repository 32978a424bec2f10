// kelmsim: a communicator on a pseudo-terminal, for trying the programs without hardware.
#include "common/command_line.h"
#include "simulator/communicator.h"
#include "simulator/pty_server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

sim::PtyServer* g_server = nullptr;

extern "C" void OnSignal(int) {
    if (g_server)
        g_server->Stop();
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"kelmsim: a simulated communicator on a pseudo-terminal", "kelmsim"};
    AddVersionFlag(app, "kelmsim");
    std::string variant = "A", module = "motorola", firmware = "1.10", stateFile, errorCommand;
    std::vector<std::string> faults;
    bool pinLock = false;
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
    app.add_option("--error-command", errorCommand, "answer this command (e.g. +CSQ) with ERROR");
    app.add_flag("--pin-lock", pinLock, "the SIM asks for its PIN (1234) at power-up");
    if (const std::optional<int> ended = ParseCommandLine(app, argc, argv))
        return *ended;

    const std::string kind = (variant == "A" || variant == "a") ? "A" : "I-" + module;
    auto config = sim::ParseKind(kind + ":" + firmware);
    if (!config) {
        std::cerr << "kelmsim: unknown communicator " << kind << '\n';
        return 2;
    }
    auto communicator = std::make_shared<sim::Communicator>(*config);
    std::string text, error;
    if (!stateFile.empty() && ReadFile(stateFile, text) && !communicator->LoadState(text, error)) {
        std::cerr << "kelmsim: " << stateFile << ": " << error << '\n';
        return 1;
    }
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
        f.errorCommand = errorCommand;
        m.pinLock |= pinLock;
    });
    communicator->PowerCycle();

    sim::PtyServer server(communicator);
    if (!server.Open(error)) {
        std::cerr << "kelmsim: " << error << '\n';
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << server.DevicePath() << std::endl;
    server.Serve();
    g_server = nullptr;
    if (!stateFile.empty()) {
        std::ofstream out(stateFile, std::ios::binary | std::ios::trunc);
        out << communicator->SaveState();
        if (!out) {
            std::cerr << "kelmsim: cannot write " << stateFile << '\n';
            return 1;
        }
    }
    return 0;
}
