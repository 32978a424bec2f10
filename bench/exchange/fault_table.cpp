// kelmctl's download and upload against kelmsim on pseudo-terminals, in real time, for
// variant A and variant I with either module, under faults: a transfer must either give the
// right data (compared with what a clean communicator gives) or fail with a message and a
// non-zero exit. WRONG DATA where neither; HANG where it did not end in its time.
//
// bench_fault_table [--sweep N] [--seed S] [--jobs J] [--timeout SECONDS] [--run-dir DIR]
//   a seeded random sweep: run i puts one line fault of any kind (a byte lost, garbled or
//   doubled in either direction, an unsolicited code, a stall, a hang-up) at a random byte
//   of one transfer, chosen by seed S + i (default: 300 runs, seed 1, 2 at a time, 300 s).
// bench_fault_table --switches [--kind A|I-motorola|I-ericsson] [--run-dir DIR]
//   every kelmsim --fault and --error-command switch instead.
// Both print Markdown tables.
#include "bench/support/kelmsim_process.h"
#include "simulator/line_faults.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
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

// Where one run keeps its files: its own folder, so runs can go side by side.
class Harness {
public:
    Harness(std::string runDir, fs::path home, int timeout)
        : m_runDir(std::move(runDir)), m_home(std::move(home)), m_timeout(timeout) {
        fs::create_directories(m_home);
    }

    // kelmctl with the given arguments; exit 124 when it did not end in its time.
    Run Kelmctl(const std::string& args) const {
        const fs::path out = m_home / "kelmctl.out", err = m_home / "kelmctl.err";
        Run r;
        r.exit = RunShell("cd '" + m_runDir + "' && XDG_CONFIG_HOME='" + m_home.string() + "' timeout -k 5 " +
                          std::to_string(m_timeout) + " ./kelmctl " + args + " > '" + out.string() +
                          "' 2> '" + err.string() + "'");
        r.output = ReadText(out);
        r.errors = ReadText(err);
        return r;
    }

    // A communicator of this kind holding `state` (a state file), with these extra arguments.
    std::unique_ptr<KelmsimProcess> Simulator(const Kind& kind, const std::vector<std::string>& extra,
                                              const fs::path& state) const {
        auto args = kind.simArgs;
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--state", state.string()});
        return std::make_unique<KelmsimProcess>(m_runDir + "/kelmsim", args);
    }

    const fs::path& home() const { return m_home; }
    Harness Sub(const std::string& name) const { return Harness(m_runDir, m_home / name, m_timeout); }

private:
    std::string m_runDir;
    fs::path m_home;
    int m_timeout;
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

// The last line of kelmctl's messages: what it ended with.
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

enum class Verdict { Right, FailedWithMessage, WrongData, Hang, Crash };

Verdict VerdictOf(const Run& run, bool rightData) {
    if (run.exit == 0)
        return rightData ? Verdict::Right : Verdict::WrongData;
    if (run.exit == 124 || run.exit == 137)
        return Verdict::Hang;
    return run.exit == 1 && !run.errors.empty() ? Verdict::FailedWithMessage : Verdict::Crash;
}

std::string VerdictText(const Run& run, Verdict v) {
    switch (v) {
    case Verdict::Right:
        return "ok, right data";
    case Verdict::FailedWithMessage:
        return "exit 1: " + LastLine(run.errors);
    case Verdict::WrongData:
        return "**WRONG DATA**";
    case Verdict::Hang:
        return "**HANG**";
    case Verdict::Crash:
        return "**exit " + std::to_string(run.exit) + "**";
    }
    return {};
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
        for (std::size_t i = 1; i < json["SmsS"].size(); ++i)
            json["SmsS"][i]["Descrizione"] = std::string(sent ? "Text " : "Old text ") + std::to_string(i);
        json["Opzioni"]["Prefisso"] = sent ? "0039" : "02";
        json["Uscite"][1]["OUTRESERV"] = sent;
        json["Uscite"][1]["Messaggio"] = sent ? "GATE" : "";
        std::ofstream(h.home() / (std::string(name) + ".json")) << json.dump(2);
    }
}

// What a kind's transfers give on a clean line: the communicator's two states, the two
// downloads to compare with, and the bytes each transfer carries in each direction.
struct Reference {
    fs::path before, expected;
    nlohmann::json downloadedBefore, downloadedSent;
    std::uint64_t bytesIn[2] = {}, bytesOut[2] = {}; // [download, upload]
};

std::string UploadArgs(const Harness& h, const Kind& kind, const std::string& port) {
    return "upload --port " + port + " " + kind.ctlArgs + " --yes --in '" +
           (h.home() / "sent.json").string() + "'";
}

bool MakeReference(const Harness& h, const Kind& kind, Reference& ref) {
    WriteImages(h, kind);
    ref.before = h.home() / "before-state.json";
    ref.expected = h.home() / "expected-state.json";
    for (const auto& [image, state, json] : {std::tuple{"before.json", ref.before, &ref.downloadedBefore},
                                             std::tuple{"sent.json", ref.expected, &ref.downloadedSent}}) {
        fs::remove(state);
        const auto sim = h.Simulator(kind, {}, state);
        const std::string port = " --port " + sim->path() + " " + kind.ctlArgs;
        const Run up = h.Kelmctl("upload" + port + " --yes --in '" + (h.home() / image).string() + "'");
        const Run down = h.Kelmctl("download" + port);
        if (up.exit != 0 || down.exit != 0) {
            std::fprintf(stderr, "%s: the clean reference failed:\n%s%s", kind.name.c_str(),
                         up.errors.c_str(), down.errors.c_str());
            return false;
        }
        *json = Comparable(down.output);
    }
    // The bytes of a clean download and upload, so the faults fall inside them.
    for (const int upload : {0, 1}) {
        const fs::path state = h.home() / "count-state.json", stats = h.home() / "stats.json";
        fs::copy_file(ref.before, state, fs::copy_options::overwrite_existing);
        {
            const auto sim = h.Simulator(kind, {"--stats", stats.string()}, state);
            h.Kelmctl(upload ? UploadArgs(h, kind, sim->path())
                             : "download --port " + sim->path() + " " + kind.ctlArgs);
        }
        const auto json = nlohmann::json::parse(ReadText(stats), nullptr, false);
        ref.bytesIn[upload] = json.is_discarded() ? 1000 : json.value("bytes_in", 1000);
        ref.bytesOut[upload] = json.is_discarded() ? 3000 : json.value("bytes_out", 3000);
    }
    return true;
}

// One transfer under `extra` kelmsim arguments, judged against the reference.
std::pair<Run, Verdict> Judge(const Harness& h, const Kind& kind, const Reference& ref, bool upload,
                              const std::vector<std::string>& extra) {
    const fs::path state = h.home() / "state.json";
    fs::copy_file(ref.before, state, fs::copy_options::overwrite_existing);
    Run run;
    {
        const auto sim = h.Simulator(kind, extra, state);
        run = h.Kelmctl(upload ? UploadArgs(h, kind, sim->path())
                               : "download --port " + sim->path() + " " + kind.ctlArgs);
    }
    bool right = false;
    if (run.exit == 0 && !upload)
        right = Comparable(run.output) == ref.downloadedBefore;
    if (run.exit == 0 && upload) {
        // What the communicator holds now, read on a clean line.
        const auto sim = h.Simulator(kind, {}, state);
        const Run check = h.Kelmctl("download --port " + sim->path() + " " + kind.ctlArgs);
        right = check.exit == 0 && Comparable(check.output) == ref.downloadedSent;
    }
    return {run, VerdictOf(run, right)};
}

// ---- the switch table ----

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
         {"+CPBW", "+CPBR", "+CPBS", "+CMGR", "+CMGW", "+CMGD", "+CMGL", "+CMGF", "+CGMI", "+CMEE"})
        s.push_back({std::string("--error-command ") + command, {"--error-command", command}});
    return s;
}

void SwitchTable(const Harness& h, const std::string& only) {
    std::printf("| kind | kelmsim switch | download | upload |\n|---|---|---|---|\n");
    for (const Kind& kind : kKinds) {
        if (!only.empty() && only != kind.name)
            continue;
        const Harness k = h.Sub(kind.name);
        Reference ref;
        if (!MakeReference(k, kind, ref))
            continue;
        for (const Switch& s : Switches()) {
            const auto [down, downVerdict] = Judge(k, kind, ref, false, s.args);
            const auto [up, upVerdict] = Judge(k, kind, ref, true, s.args);
            std::printf("| %s | %s | %s | %s |\n", kind.name.c_str(), s.label.c_str(),
                        VerdictText(down, downVerdict).c_str(), VerdictText(up, upVerdict).c_str());
            std::fflush(stdout);
        }
    }
}

// ---- the random sweep ----

struct SweepResult {
    std::string kind, transfer, fault;
    Verdict verdict;
    std::string text;
    double seconds;
};

std::string KindName(const sim::LineFault& f) {
    const std::string text = sim::LineFaultText(f);
    return text.substr(0, text.find('@'));
}

void Sweep(const Harness& h, int runs, std::uint32_t seed, int jobs) {
    std::vector<Reference> refs(std::size(kKinds));
    for (std::size_t k = 0; k < std::size(kKinds); ++k)
        if (!MakeReference(h.Sub(kKinds[k].name), kKinds[k], refs[k]))
            return;
    std::vector<SweepResult> results(static_cast<std::size_t>(runs));
    std::atomic<int> next{0};
    std::mutex printLock;
    const auto worker = [&](int id) {
        for (int i; (i = next++) < runs;) {
            const std::size_t k = std::size_t(i) % std::size(kKinds);
            const bool upload = (i / int(std::size(kKinds))) % 2 == 1;
            const Reference& ref = refs[k];
            sim::LineFault fault = sim::RandomLineFault(seed + std::uint32_t(i), ref.bytesOut[upload]);
            if (fault.direction == sim::LineDirection::ToDevice)
                fault.atByte %= std::max<std::uint64_t>(1, ref.bytesIn[upload]);
            const Harness run = h.Sub(kKinds[k].name).Sub("job" + std::to_string(id));
            fs::copy_file(h.Sub(kKinds[k].name).home() / "sent.json", run.home() / "sent.json",
                          fs::copy_options::overwrite_existing);
            const auto start = std::chrono::steady_clock::now();
            const auto [r, verdict] =
                Judge(run, kKinds[k], ref, upload, {"--line-fault", sim::LineFaultText(fault)});
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            results[std::size_t(i)] = {
                kKinds[k].name, upload ? "upload" : "download", sim::LineFaultText(fault),
                verdict,        VerdictText(r, verdict),        seconds};
            std::lock_guard g(printLock);
            std::fprintf(stderr, "run %3d %-10s %-8s %-28s %6.1f s  %s\n", i, kKinds[k].name.c_str(),
                         upload ? "upload" : "download", sim::LineFaultText(fault).c_str(), seconds,
                         VerdictText(r, verdict).c_str());
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(worker, j);
    for (auto& t : threads)
        t.join();

    // One row per kind, transfer and kind of fault.
    struct Row {
        int runs = 0, right = 0, failed = 0, wrong = 0, hang = 0, crash = 0;
        double longest = 0;
    };
    std::map<std::tuple<std::string, std::string, std::string>, Row> rows;
    Row total;
    for (const auto& r : results) {
        const auto fault = sim::ParseLineFault(r.fault);
        for (Row* row : {&rows[{r.kind, r.transfer, fault ? KindName(*fault) : r.fault}], &total}) {
            ++row->runs;
            row->right += r.verdict == Verdict::Right;
            row->failed += r.verdict == Verdict::FailedWithMessage;
            row->wrong += r.verdict == Verdict::WrongData;
            row->hang += r.verdict == Verdict::Hang;
            row->crash += r.verdict == Verdict::Crash;
            row->longest = std::max(row->longest, r.seconds);
        }
    }
    std::printf(
        "%d runs, seed %u\n\n| kind | transfer | line fault | runs | right data | failed with a message | "
        "wrong data | hang | other | longest (s) |\n|---|---|---|---|---|---|---|---|---|---|\n",
        runs, seed);
    const auto print = [](const std::string& a, const std::string& b, const std::string& c, const Row& row) {
        std::printf("| %s | %s | %s | %d | %d | %d | %d | %d | %d | %.0f |\n", a.c_str(), b.c_str(),
                    c.c_str(), row.runs, row.right, row.failed, row.wrong, row.hang, row.crash, row.longest);
    };
    for (const auto& [key, row] : rows)
        print(std::get<0>(key), std::get<1>(key), std::get<2>(key), row);
    print("**all**", "", "", total);
    std::printf("\nRuns that did not end with the right data:\n\n");
    for (const auto& r : results)
        if (r.verdict != Verdict::Right)
            std::printf("- %s %s, %s: %s\n", r.kind.c_str(), r.transfer.c_str(), r.fault.c_str(),
                        r.text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string runDir = ProgramDir() + "/../run", only;
    int runs = 300, jobs = 2, timeout = 300;
    std::uint32_t seed = 1;
    bool switches = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--switches")
            switches = true;
        else if (a == "--kind" && value)
            only = argv[++i];
        else if (a == "--run-dir" && value)
            runDir = argv[++i];
        else if (a == "--sweep" && value)
            runs = std::atoi(argv[++i]);
        else if (a == "--seed" && value)
            seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--jobs" && value)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--timeout" && value)
            timeout = std::max(10, std::atoi(argv[++i]));
    }
    const fs::path home = fs::temp_directory_path() / ("kelm-fault-table-" + std::to_string(::getpid()));
    const Harness h(runDir, home, timeout);
    if (switches)
        SwitchTable(h, only);
    else
        Sweep(h, runs, seed, jobs);
    std::error_code ec;
    fs::remove_all(home, ec);
    return 0;
}
