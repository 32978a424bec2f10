// Workstations storing at once: 1, 2, 4 and 8 processes each store 100 new customers
// (variant I, a full phone book: 141 rows each) into one fresh archive, all starting
// together. For each engine and each count: stores that failed, the customers, names and
// codes the archive holds at the end, the time and the rate, and the rate against one
// process. A timed run, not a Google Benchmark: the work is in child processes.
//
//   parallel_stores_bench [--engine sqlite|postgres|both] [--customers N] [--processes 1,2,4,8]
//
// PostgreSQL: KELM_BENCH_PG_URI, or a throw-away server with its usual durability.
// SQLite: files under $TMPDIR (default /tmp).
#include "bench/archive/bench_archive.h"

#include "archive/archive_sql.h"
#include "archive/customer_details.h"
#include "archive/customer_store.h"
#include "base/customer_record.h"
#include "config/image.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Defaults run both engines, 100 customers a process and 1, 2, 4 and 8 processes; ParseOptions
// overwrites only what its arguments name.
struct Options {
    std::vector<ArchiveEngine> engines{ArchiveEngine::Sqlite, ArchiveEngine::Postgres};
    int customers = 100;
    std::vector<int> processes{1, 2, 4, 8};
};

// One row of the table. The four counts are read from the archive after every child has ended, and
// failures is the sum of what the children sent back.
struct Run {
    int processes = 0;
    int failures = 0;
    std::int64_t stored = 0;
    std::int64_t names = 0;
    std::int64_t codes = 0;
    std::int64_t phoneRows = 0;
    double seconds = 0;
    double cpuSeconds = 0; // the children's own
};

// The first three fields of /proc/loadavg are the 1, 5 and 15 minute load averages; if the file
// cannot be read, the three strings stay empty.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The processor time of the children that have ended (the server's own is not in it).
double ChildrenCpuSeconds() {
    struct rusage usage {};
    // RUSAGE_CHILDREN counts only children that have already been waited for, so RunOnce must take
    // this after its waitpid loop.
    getrusage(RUSAGE_CHILDREN, &usage);
    // Seconds and microseconds are summed separately. For example, user 1 s 600000 µs and system 0
    // s 500000 µs give 1 + 1.1 = 2.1 s.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::int64_t Count(BenchArchive& archive, const std::string& sql) {
    // Each count opens its own session. The query must give one number as text, and std::stoll
    // throws if the text does not begin with one.
    auto session = archive.Session();
    return std::stoll(session->Db().QueryText(sql));
}

// One workstation: `count` new customers of its own names and codes, one store each.
// Returns the number of stores that failed.
int StoreCustomers(BenchArchive& archive, int process, int count) {
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        CustomerRecord& c = archive.ws.CurrentCustomer;
        BlankCustomerParticulars(c, std::chrono::system_clock::now());
        c.Nome = "Workstation " + std::to_string(process) + " customer " + std::to_string(i);
        // The code is process * 1000 + i, so process 2's customer 5 gets 2005. Codes stay distinct
        // across processes only while count is at most 1000, which ParseOptions enforces.
        c.CodiceCliente = CustomerCodeText(std::to_string(process * 1000 + i));
        c.TipoCentrale = kDeviceTypeI;
        c.SerialCli = 0;
        c.StoredVersion = 0;
        if (!StoreCustomer(archive.ws, archive.ui, "note"))
            ++failures;
    }
    return failures;
}

Run RunOnce(ArchiveEngine engine, int processes, int customers) {
    BenchArchive archive(engine);
    Run run;
    run.processes = processes;
    // Two pipes. go is a start gate that the children block on, and results carries each child's
    // failure count back to the parent.
    int go[2], results[2];
    if (pipe(go) != 0 || pipe(results) != 0)
        return run;
    std::vector<pid_t> children;
    for (int k = 0; k < processes; ++k) {
        // The archive is opened before fork, so every child works through its own copy of the same
        // BenchArchive.
        const pid_t child = fork();
        if (child == 0) {
            // A read on go[0] sees end of file only once every write end is closed. Each child
            // therefore drops its inherited go[1], or it would wait forever.
            close(go[1]);
            close(results[0]);
            char start = 0;
            [[maybe_unused]] const auto got = read(go[0], &start, 1);
            const int failures = StoreCustomers(archive, k, customers);
            // Each child writes only a few bytes, far under a pipe's buffer, so no write blocks
            // while the parent is still in waitpid.
            [[maybe_unused]] const auto sent = write(results[1], &failures, sizeof failures);
            // _exit skips the destructors of the inherited objects and any exit handlers.
            _exit(0);
        }
        children.push_back(child);
    }
    close(go[0]);
    // The parent closes its own write end so the read loop below ends at end of file once every
    // child has exited.
    close(results[1]);
    const double cpuBefore = ChildrenCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    // This closes the last write end of go, so every blocked read returns at once and the timing
    // starts together with the children.
    close(go[1]); // every child starts now
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int failures = 0;
    // The loop reads whole ints until end of file. A child that ended without writing adds nothing
    // here.
    while (read(results[0], &failures, sizeof failures) == sizeof failures)
        run.failures += failures;
    close(results[0]);
    run.cpuSeconds = ChildrenCpuSeconds() - cpuBefore;

    const ArchiveSql& sql = SqlOf(engine);
    const std::string clienti = TableName(sql, ArchiveTable::Clienti);
    run.stored = Count(archive, "SELECT count(*) FROM " + clienti);
    // Names are counted without regard to case, so two names differing only in case count once.
    run.names = Count(archive, "SELECT count(DISTINCT lower(Nome)) FROM " + clienti);
    run.codes = Count(archive, "SELECT count(DISTINCT CodiceCliente) FROM " + clienti);
    run.phoneRows =
        Count(archive, std::string("SELECT count(*) FROM ") + TableName(sql, ArchiveTable::NumTel));
    return run;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that needs a value is accepted only when another argument follows it. Otherwise,
        // as with any unknown argument, parsing fails and main prints the usage.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--engine" && value) {
            const std::string engine = argv[++i];
            if (engine == "sqlite")
                options.engines = {ArchiveEngine::Sqlite};
            else if (engine == "postgres")
                options.engines = {ArchiveEngine::Postgres};
            else if (engine != "both")
                return false;
        } else if (arg == "--customers" && value) {
            // atoi gives 0 for text that is not a number, and that is raised to 1.
            options.customers = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--processes" && value) {
            options.processes.clear();
            // This splits a comma list. "1,2,4" yields 1, then strchr moves past each comma, and
            // at the end strchr finds none, so p becomes "" and the loop stops. An empty part such
            // as in "2,,4" becomes 1.
            for (const char* p = argv[++i]; *p;) {
                options.processes.push_back(std::max(1, std::atoi(p)));
                p = std::strchr(p, ',');
                p = p ? p + 1 : "";
            }
        } else {
            return false;
        }
    }
    // An empty --processes value leaves no counts and fails here.
    return options.customers <= 1000 && !options.processes.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--engine sqlite|postgres|both] [--customers N<=1000] "
                     "[--processes 1,2,4,8]\n",
                     argv[0]);
        // Exit 2 marks bad arguments, and exit 1 marks a run with wrong counts.
        return 2;
    }
    bool allRight = true;
    std::printf("load average before: %s (%ld processors)\n\n", LoadAverage().c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("| engine   | processes | failures | customers | names | codes | phone rows | seconds | "
                "customers/s | "
                "x one | CPU s |\n");
    std::printf(
        "|----------|-----------|----------|-----------|-------|-------|------------|---------|-------------|"
        "-------|-------|\n");
    for (const ArchiveEngine engine : options.engines) {
        {
            // The probe lives in its own scope so it is gone before the runs. An engine that is
            // not ready is only reported and does not change the exit status.
            BenchArchive probe(engine);
            if (std::string why; !probe.Ready(why)) {
                std::printf("| %-8s | skipped: %s |\n", EngineLabel(engine), why.c_str());
                continue;
            }
        }
        // The "x one" column shows "-" until a one-process run has set oneRate.
        double oneRate = 0;
        for (const int processes : options.processes) {
            const Run run = RunOnce(engine, processes, options.customers);
            const std::int64_t expected = std::int64_t(processes) * options.customers;
            const bool right = run.failures == 0 && run.stored == expected && run.names == expected &&
                               run.codes == expected &&
                               run.phoneRows == expected * DetailRowCount(ArchiveTable::NumTel, kDeviceTypeI);
            allRight = allRight && right;
            const double rate = run.seconds > 0 ? double(run.stored) / run.seconds : 0;
            if (processes == 1)
                oneRate = rate;
            std::printf(
                "| %-8s | %9d | %8d | %9lld | %5lld | %5lld | %10lld | %7.2f | %11.1f | %5s | %5.1f |%s\n",
                EngineLabel(engine), processes, run.failures, static_cast<long long>(run.stored),
                static_cast<long long>(run.names), static_cast<long long>(run.codes),
                static_cast<long long>(run.phoneRows), run.seconds, rate,
                oneRate > 0 ? (std::to_string(rate / oneRate).substr(0, 4)).c_str() : "-", run.cpuSeconds,
                right ? "" : " WRONG");
            // Flushing makes each row appear as its run ends, even when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
        }
    }
    std::printf("\nload average after: %s\n", LoadAverage().c_str());
    return allRight ? 0 : 1;
}
