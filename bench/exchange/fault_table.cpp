// Every fault switch of kelmsim against kelmctl's download and upload, for variant A and
// for variant I with either module, in real time on pseudo-terminals. A transfer must
// either give the right data (compared with what a clean communicator gives) or fail
// with a message and a non-zero exit; the table says which, and WRONG DATA where neither.
//
// bench_fault_table [--kind A|I-motorola|I-ericsson] [--run-dir DIR]
//   prints a Markdown table; without --kind, all three kinds one after the other.
#include "bench/support/kelmsim_process.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Kind {
    std::string name;
    std::vector<std::string> simArgs;
    std::string ctlArgs;
};

const Kind kKinds[] = {
    {"A", {"--variant", "A", "--firmware", "1.12"}, "--variant A --firmware 1.12"},
    {"I-motorola", {"--variant", "I", "--module", "motorola"}, "--variant I"},
    {"I-ericsson", {"--variant", "I", "--module", "ericsson"}, "--variant I"},
};

struct Switch {
    std::string label;
    std::vector<std::string> args;
};

std::vector<Switch> Switches() {
    std::vector<Switch> s{{"none", {}}};
    for (const char* fault : {"silent", "garbage", "unsolicited", "slow", "no-network", "busy",
                              "refuse-pass-through", "empty-slot-ok"})
        s.push_back({std::string("--fault ") + fault, {"--fault", fault}});
    s.push_back({"--pin-lock", {"--pin-lock"}});
    for (const char* command :
         {"+CPBW", "+CPBR", "+CPBS", "+CMGR", "+CMGW", "+CMGD", "+CMGL", "+CMGF", "+CGMI"})
        s.push_back({std::string("--error-command ") + command, {"--error-command", command}});
    return s;
}

struct Run {
    int exit = -1;
    std::string output; // standard output: the image a download prints
    std::string errors; // standard error: the messages
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Harness {
public:
    Harness(std::string runDir, fs::path home) : m_runDir(std::move(runDir)), m_home(std::move(home)) {}

    Run Kelmctl(const std::string& args) const {
        const fs::path out = m_home / "kelmctl.out", err = m_home / "kelmctl.err";
        Run r;
        r.exit = RunShell("cd '" + m_runDir + "' && XDG_CONFIG_HOME='" + m_home.string() + "' ./kelmctl " +
                          args + " > '" + out.string() + "' 2> '" + err.string() + "'");
        r.output = ReadText(out);
        r.errors = ReadText(err);
        return r;
    }

    // A communicator of this kind holding `state` (a state file, copied), with these faults.
    std::unique_ptr<KelmsimProcess> Simulator(const Kind& kind, const std::vector<std::string>& faults,
                                              const fs::path& state) const {
        auto args = kind.simArgs;
        args.insert(args.end(), faults.begin(), faults.end());
        args.insert(args.end(), {"--state", state.string()});
        return std::make_unique<KelmsimProcess>(m_runDir + "/kelmsim", args);
    }

    const fs::path& home() const { return m_home; }

private:
    std::string m_runDir;
    fs::path m_home;
};

// The image as JSON, without what a download takes from the clock and the controller's
// timers rather than from the communicator's memory.
nlohmann::json Comparable(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return json;
    for (const char* part : {"Opzioni", "ComDig"})
        if (json.contains(part))
            for (const char* key : {"SMSDataPrimo", "SMSOraPrimo", "SegDataPrimo", "SegOraPrimo"})
                json[part].erase(key);
    return json;
}

// The last line of kelmctl's output: the message it ended with.
std::string LastLine(const std::string& output) {
    std::string text = output;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const auto nl = text.rfind('\n');
    std::string line = nl == std::string::npos ? text : text.substr(nl + 1);
    if (line.size() > 70)
        line = line.substr(0, 67) + "...";
    return line;
}

std::string Verdict(const Run& run, bool rightData) {
    if (run.exit == 0)
        return rightData ? "ok, right data" : "**WRONG DATA**";
    return "exit " + std::to_string(run.exit) + ": " + LastLine(run.errors);
}

// Two configurations: what the communicator holds before, and what an upload sends.
void WriteImages(const Harness& h, const Kind& kind) {
    const std::string variant = kind.name == "A" ? "A" : "I";
    for (const char* name : {"before", "sent"}) {
        const Run r = h.Kelmctl("image defaults --variant " + variant);
        auto json = nlohmann::json::parse(r.output);
        const bool sent = std::strcmp(name, "sent") == 0;
        const char* numbers[] = {"0212345678", "+393351234567", "",          "0331987654", "112",
                                 "",           "0039021111",    "3471112223"};
        for (std::size_t i = 0; i < std::size(numbers); ++i)
            json["NumeriTelefonici"][i]["Numero"] = sent ? numbers[i] : numbers[(i + 3) % 8];
        json["NumeriTelefonici"][0]["Descrizione"] = sent ? "Owner" : "Office";
        for (std::size_t i = 0; i < json["Ingressi"].size(); ++i)
            json["Ingressi"][i]["SMSAttiv"] =
                std::string(sent ? "Alarm " : "Old alarm ") + std::to_string(i + 1);
        json["Opzioni"]["Prefisso"] = sent ? "0039" : "02";
        json["Uscite"][1]["OUTRESERV"] = sent;
        json["Uscite"][1]["Messaggio"] = sent ? "GATE" : "";
        std::ofstream(h.home() / (std::string(name) + ".json")) << json.dump(2);
    }
}

void Table(const Harness& h, const Kind& kind) {
    WriteImages(h, kind);
    const fs::path before = h.home() / "before-state.json";
    const fs::path expected = h.home() / "expected-state.json";
    nlohmann::json downloadedBefore, downloadedSent;
    // The reference: a clean communicator given each configuration, and its download.
    for (const auto& [image, state, json] : {std::tuple{"before.json", before, &downloadedBefore},
                                             std::tuple{"sent.json", expected, &downloadedSent}}) {
        fs::remove(state);
        const auto sim = h.Simulator(kind, {}, state);
        const std::string port = " --port " + sim->path() + " " + kind.ctlArgs;
        const Run up = h.Kelmctl("upload" + port + " --yes --in '" + (h.home() / image).string() + "'");
        const Run down = h.Kelmctl("download" + port);
        if (up.exit != 0 || down.exit != 0) {
            std::fprintf(stderr, "%s: the clean reference failed:\n%s%s", kind.name.c_str(),
                         up.errors.c_str(), down.errors.c_str());
            return;
        }
        *json = Comparable(down.output);
    }
    for (const Switch& s : Switches()) {
        // Download: the communicator holds "before"; the download must give it back.
        const fs::path state = h.home() / "state.json";
        fs::copy_file(before, state, fs::copy_options::overwrite_existing);
        Run down;
        {
            const auto sim = h.Simulator(kind, s.args, state);
            down = h.Kelmctl("download --port " + sim->path() + " " + kind.ctlArgs);
        }
        const bool downRight = down.exit == 0 && Comparable(down.output) == downloadedBefore;
        // Upload "sent", then a clean download must give what a clean upload of it gives.
        fs::copy_file(before, state, fs::copy_options::overwrite_existing);
        Run up;
        {
            const auto sim = h.Simulator(kind, s.args, state);
            up = h.Kelmctl("upload --port " + sim->path() + " " + kind.ctlArgs + " --yes --in '" +
                           (h.home() / "sent.json").string() + "'");
        }
        bool upRight = false;
        if (up.exit == 0) {
            const auto sim = h.Simulator(kind, {}, state);
            const Run check = h.Kelmctl("download --port " + sim->path() + " " + kind.ctlArgs);
            upRight = check.exit == 0 && Comparable(check.output) == downloadedSent;
        }
        std::printf("| %s | %s | %s | %s |\n", kind.name.c_str(), s.label.c_str(),
                    Verdict(down, downRight).c_str(), Verdict(up, upRight).c_str());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string runDir = ProgramDir() + "/../run", only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--kind") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--run-dir") == 0)
            runDir = argv[i + 1];
    }
    const fs::path home = fs::temp_directory_path() / ("kelm-fault-table-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const Harness h(runDir, home);
    std::printf("| kind | kelmsim switch | download | upload |\n|---|---|---|---|\n");
    for (const Kind& kind : kKinds)
        if (only.empty() || only == kind.name)
            Table(h, kind);
    std::error_code ec;
    fs::remove_all(home, ec);
    return 0;
}
