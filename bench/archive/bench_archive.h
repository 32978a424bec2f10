#pragma once
#include "app/workspace.h"
#include "archive/archive_db.h"
#include "archive/archive_session.h"
#include "base/ui_seam.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Says Yes to the overwrite question; everything else is silent.
class BenchUi : public Ui {
public:
    MessageButton ShowMessageText(const std::string&, MessageKind, unsigned buttons) override {
        return (buttons & ButtonYes) ? ButtonYes : ButtonOk;
    }
    void ShowProgress(ProgressKind, int) override {}
    void SetProgressRange(int, const std::string&) override {}
    void HideProgress() override {}
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override { return std::nullopt; }
};

// The PostgreSQL server of the benchmarks: KELM_BENCH_PG_URI, or a throw-away one started
// for this run (tests/archive/pg_test_server.sh, with the server's usual durability:
// fsync and synchronous commit on). nullopt without server programs.
std::optional<std::string> BenchPgServer();

// A fresh archive of one engine for one benchmark, removed afterwards: SQLite files under
// $TMPDIR (default /tmp: point it at a disk to see the cost of the commit's syncs), or a
// schema of its own on the benchmark server. A variant I customer with a full phone book
// is the current one.
struct BenchArchive {
    explicit BenchArchive(ArchiveEngine engine);
    ~BenchArchive();
    BenchArchive(const BenchArchive&) = delete;
    BenchArchive& operator=(const BenchArchive&) = delete;

    // False (with the reason) when the engine cannot be benchmarked here.
    bool Ready(std::string& why) const;

    std::unique_ptr<ArchiveSession> Session();
    // Master rows written straight in: `count` of this program's two variants and `others`
    // of another device type, which the list must step over; names in random order.
    void AddCustomers(int count, int others = 0);
    // Every master row of the device type of the customer `model` gets that customer's
    // detail rows (a whole archive in a few statements, as after as many stores).
    void CopyDetailsToAll(int model);

    ArchiveEngine engine;
    std::filesystem::path dir;
    std::string schema;
    Workspace ws;
    BenchUi ui;
};

const char* EngineLabel(ArchiveEngine engine);
