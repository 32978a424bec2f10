// The archive on both engines side by side: store and load of a variant I customer (the
// load on a full archive), the customer list at 8000, 16000 and 32000 customers with as
// many of another device type in the table, and the code generator with 9999 codes taken.
// The store beside a bare SQLite commit of the same rows over the same two files counts
// the disk syncs of each (SQLite's own, made in this process).
//
// SQLite's files lie under $TMPDIR (default /tmp): a disk shows the cost of the syncs,
// /dev/shm the rest. PostgreSQL: KELM_BENCH_PG_URI, or a throw-away server started here
// with its usual durability.
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "bench/archive/bench_archive.h"
#include "config/image.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <vector>

// Every sync SQLite asks of the system passes here: the program's own definitions come
// before the C library's in the lookup of the shared SQLite library (the executable
// exports them).
namespace {
std::atomic<long> g_syncs{0};
template <class Fn> Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int fsync(int fd) {
    ++g_syncs;
    static const auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    ++g_syncs;
    static const auto real = Real<int (*)(int)>("fdatasync");
    return real(fd);
}

namespace {

constexpr int kVariantIRows = 1 + 95 + 8 + 9 + 7 + 5 + 1 + 14 + 1;

// On a machine busy with other work the fastest of several repetitions is the one least
// disturbed: run with --benchmark_repetitions=N to get it beside the mean and median.
double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

bool Skip(benchmark::State& state, const BenchArchive& a) {
    std::string why;
    if (a.Ready(why))
        return false;
    state.SkipWithError(why.c_str());
    return true;
}

void BM_Store(benchmark::State& state, ArchiveEngine engine) {
    BenchArchive a(engine);
    if (Skip(state, a))
        return;
    a.ws.CurrentCustomer.Nome = "Rossi";
    a.ws.CurrentCustomer.CodiceCliente = "0001";
    StoreCustomer(a.ws, a.ui, "note");
    const long before = g_syncs;
    for (auto _ : state)
        if (!StoreCustomer(a.ws, a.ui, "note"))
            state.SkipWithError("store failed");
    state.counters["rows"] = kVariantIRows;
    if (engine == ArchiveEngine::Sqlite)
        state.counters["syncs"] =
            benchmark::Counter(double(g_syncs - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_Store, Sqlite, ArchiveEngine::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_Store, Postgres, ArchiveEngine::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

void Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const char* sql) {
    Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// What SQLite itself needs: the rows of one store (the master row updated, the 140 detail
// rows of a variant I customer replaced) committed at once over two files, with the same
// journal and sync settings, and nothing else.
void BM_BareTwoFileCommit(benchmark::State& state) {
    BenchArchive a(ArchiveEngine::Sqlite); // its folders and empty tables
    sqlite3* db = nullptr;
    Check(db, sqlite3_open((a.dir / "Data/Clienti.db").c_str(), &db));
    Exec(db, ("ATTACH DATABASE '" + (a.dir / "Data/VR7214/Archive.db").string() + "' AS arc").c_str());
    Exec(db, "PRAGMA main.journal_mode = DELETE; PRAGMA arc.journal_mode = DELETE;"
             "PRAGMA main.synchronous = FULL; PRAGMA arc.synchronous = FULL;"
             "INSERT INTO main.Clienti (Nome, CodiceCliente, TipoCentrale) VALUES ('Rossi', '0001', 22)");
    sqlite3_stmt* insert = nullptr;
    Check(
        db,
        sqlite3_prepare_v2(
            db,
            "INSERT INTO arc.NumTel (SerialCli, Progress, Descrizione, Numero) VALUES (1, ?1, 'x', '+39333')",
            -1, &insert, nullptr));
    sqlite3_stmt* update = nullptr;
    Check(db, sqlite3_prepare_v2(db, "UPDATE main.Clienti SET Note = ?1 WHERE SerialCli = 1", -1, &update,
                                 nullptr));
    const long before = g_syncs;
    long round = 0;
    for (auto _ : state) {
        // A store always changes its master row (at least its date): so does this one,
        // else SQLite, finding the row unchanged, would commit the detail file alone.
        Exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(update, 1, ++round);
        Check(db, sqlite3_step(update));
        sqlite3_reset(update);
        Exec(db, "DELETE FROM arc.NumTel WHERE SerialCli = 1");
        for (int row = 0; row < kVariantIRows - 1; ++row) {
            sqlite3_bind_int(insert, 1, row);
            Check(db, sqlite3_step(insert));
            sqlite3_reset(insert);
        }
        Exec(db, "COMMIT");
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["rows"] = kVariantIRows;
    state.counters["syncs"] =
        benchmark::Counter(double(g_syncs - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareTwoFileCommit)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// A customer loaded out of an archive of 32000 customers (as many of another device type
// beside them), every one with all its detail rows.
void BM_LoadFromFullArchive(benchmark::State& state, ArchiveEngine engine) {
    BenchArchive a(engine);
    if (Skip(state, a))
        return;
    a.AddCustomers(kCustomerListLimit, kCustomerListLimit);
    for (const std::uint8_t tipo : {kDeviceTypeA, kDeviceTypeI}) {
        // Every code from 0000 to 9999 is taken: the two models have codes of their own.
        a.ws.CurrentCustomer.Nome = tipo == kDeviceTypeA ? "Model A" : "Model I";
        a.ws.CurrentCustomer.CodiceCliente = tipo == kDeviceTypeA ? "MA" : "MI";
        a.ws.CurrentCustomer.TipoCentrale = tipo;
        a.ws.CurrentCustomer.SerialCli = 0;
        if (!StoreCustomer(a.ws, a.ui, "note")) {
            state.SkipWithError("the model customer was not stored");
            return;
        }
        a.CopyDetailsToAll(a.ws.CurrentCustomer.SerialCli);
    }
    const int serial = kCustomerListLimit / 2 + 1; // a variant I customer in the middle
    for (auto _ : state) {
        ResetImage(a.ws, false);
        if (!LoadCustomer(a.ws, a.ui, serial))
            state.SkipWithError("load failed");
    }
    state.counters["customers"] = kCustomerListLimit;
}
BENCHMARK_CAPTURE(BM_LoadFromFullArchive, Sqlite, ArchiveEngine::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(1); // the full archive takes long to make
BENCHMARK_CAPTURE(BM_LoadFromFullArchive, Postgres, ArchiveEngine::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(1); // the full archive takes long to make

// The list of N customers of this program with N of another device type in the table.
void BM_ListCustomers(benchmark::State& state, ArchiveEngine engine) {
    BenchArchive a(engine);
    if (Skip(state, a))
        return;
    const int count = int(state.range(0));
    a.AddCustomers(count, count);
    for (auto _ : state) {
        const CustomerList list = ListCustomers(a.ws, a.ui, CustomerOrder::Nome);
        if (int(list.Items.size()) != count)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(list.Items.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(BM_ListCustomers, Sqlite, ArchiveEngine::Sqlite)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_ListCustomers, Postgres, ArchiveEngine::Postgres)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

void BM_NewCustomerCode9999Taken(benchmark::State& state, ArchiveEngine engine) {
    BenchArchive a(engine);
    if (Skip(state, a))
        return;
    a.AddCustomers(9999);
    for (auto _ : state)
        if (NewCustomerCode(a.ws, a.ui) != "9999")
            state.SkipWithError("wrong code");
}
BENCHMARK_CAPTURE(BM_NewCustomerCode9999Taken, Sqlite, ArchiveEngine::Sqlite)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_NewCustomerCode9999Taken, Postgres, ArchiveEngine::Postgres)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
