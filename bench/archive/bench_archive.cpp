#include "bench/archive/bench_archive.h"

#include "archive/archive_location.h"
#include "archive/archive_sql.h"
#include "archive/pg_db.h"
#include "base/paths.h"
#include "common/files.h"
#include "config/image.h"

#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

// KELM_SOURCE_DIR, when set, replaces the built-in default used to find the test server script.
std::string SourceDir() {
    const char* dir = std::getenv("KELM_SOURCE_DIR");
    return dir ? dir : KELM_SOURCE_DIR_DEFAULT;
}

// Its URI stays empty when the script fails or writes no uri file, which Ready later reports as no
// server.
class OwnServer {
public:
    OwnServer() {
        // The kept connections are made before this server so they outlive it: its end
        // closes them before the server stops.
        PgDb::ForgetConnections();
        m_dir = "/tmp/kelm-pg-bench-" + std::to_string(getpid());
        const std::string command = "KELM_PG_DURABLE=1 bash '" + SourceDir() +
                                    "/tests/archive/pg_test_server.sh' start '" + m_dir + "' >&2";
        if (std::system(command.c_str()) == 0)
            if (auto uri = ReadFileBytes(m_dir + "/uri")) {
                while (!uri->empty() && uri->back() == '\n')
                    uri->pop_back();
                m_uri = *uri;
            }
    }
    // Runs at process exit; the script's exit status is ignored.
    ~OwnServer() {
        PgDb::ForgetConnections();
        const std::string command =
            "bash '" + SourceDir() + "/tests/archive/pg_test_server.sh' stop '" + m_dir + "' >&2";
        [[maybe_unused]] const int ignored = std::system(command.c_str());
    }
    const std::optional<std::string>& uri() const { return m_uri; }

private:
    std::string m_dir;
    std::optional<std::string> m_uri;
};

} // namespace

// A non-empty KELM_BENCH_PG_URI wins; otherwise the static server is started on the first call
// only, and every later call gets the same URI or nullopt.
std::optional<std::string> BenchPgServer() {
    if (const char* uri = std::getenv("KELM_BENCH_PG_URI"); uri && *uri)
        return std::string(uri);
    static OwnServer own;
    return own.uri();
}

const char* EngineLabel(ArchiveEngine engine) {
    return engine == ArchiveEngine::Sqlite ? "Sqlite" : "Postgres";
}

BenchArchive::BenchArchive(ArchiveEngine archiveEngine) : engine(archiveEngine) {
    dir = std::filesystem::temp_directory_path() /
          ("kelm-archive-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    ws.Paths = DerivePaths(dir.string(), kDefaultDataPath, '/');
    ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    ws.CurrentCustomer.Rel_firmware = "1.00";
    ResetImage(ws, false);
    // Each entry gets a distinct number, e.g. entry 0 gives "+393331000000".
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        ws.Image.NumeriTelefonici[i].Numero = "+39333" + std::to_string(1000000 + i);
    if (engine == ArchiveEngine::Postgres) {
        // Without a server Settings.Archive stays empty and Session() is never called, so Ready
        // reports the reason instead.
        const auto server = BenchPgServer();
        if (!server)
            return;
        // The pid and a random number below 100000 keep two runs from sharing a schema; the
        // search_path option sends the program's connections into it.
        schema = "bench_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device{}() % 100000);
        PgDb db(*server);
        db.Exec("CREATE SCHEMA " + schema);
        ws.Settings.Archive = *server + "&options=-csearch_path%3D" + schema;
    }
    Session(); // the tables, as the program's start makes them
}

BenchArchive::~BenchArchive() {
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    if (!schema.empty()) {
        PgDb::ForgetConnections();
        PgDb db(*BenchPgServer());
        db.Exec("DROP SCHEMA " + schema + " CASCADE");
    }
}

bool BenchArchive::Ready(std::string& why) const {
    if (engine == ArchiveEngine::Postgres && ws.Settings.Archive.empty()) {
        why = "no PostgreSQL server (install postgresql or set KELM_BENCH_PG_URI)";
        return false;
    }
    return true;
}

std::unique_ptr<ArchiveSession> BenchArchive::Session() {
    return std::make_unique<ArchiveSession>(ArchiveLocationOf(ws), ArchiveSession::Open::Create);
}

void BenchArchive::AddCustomers(int count, int others) {
    auto session = Session();
    ArchiveDb& db = session->Db();
    const ArchiveSql& sql = db.Sql();
    ArchiveTransaction t = session->BeginWrite();
    // Many rows per statement: a server answers each statement once.
    constexpr int kPerStatement = 500;
    // Each row takes three parameters numbered 3r+1 to 3r+3, so row 1 uses parameters 4, 5 and 6.
    const auto insertSql = [&sql](int rows) {
        std::string text = std::string("INSERT INTO ") + TableName(sql, ArchiveTable::Clienti) +
                           " (Nome, CodiceCliente, TipoCentrale, Comune, Rel_firmware) VALUES ";
        for (int r = 0; r < rows; ++r)
            text += (r ? ", (" : "(") + Param(sql, 3 * r + 1) + ", " + Param(sql, 3 * r + 2) + ", " +
                    Param(sql, 3 * r + 3) + ", 'Town', '1.00')";
        return text;
    };
    Statement batch = db.Prepare(insertSql(kPerStatement));
    Statement single = db.Prepare(insertSql(1));
    std::mt19937 random(42);
    const int total = count + others;
    // Rows below count are this program's, odd i variant A and even i variant I; the rest get type
    // 5. Codes exist only below 10000.
    const auto bind = [&](Statement& insert, int r, int i) {
        const bool ours = i < count;
        insert
            .BindAnsi(3 * r + 1, "Customer " + std::to_string(random()) + "-" + std::to_string(i))
            // Codes are unique where given; past the ten thousand there are, rows of the
            // maker's other programs may leave theirs empty.
            .BindAnsi(3 * r + 2, i < 10000 ? CustomerCodeText(std::to_string(i)) : std::string())
            .BindInt(3 * r + 3, !ours   ? 5
                                : i % 2 ? kDeviceTypeA
                                        : kDeviceTypeI);
    };
    int i = 0;
    // Full batches of 500 first, then the remainder one row at a time: a total of 1200 gives two
    // batches and 200 single inserts.
    for (; i + kPerStatement <= total; i += kPerStatement) {
        for (int r = 0; r < kPerStatement; ++r)
            bind(batch, r, i + r);
        batch.Run();
    }
    for (; i < total; ++i) {
        bind(single, 0, i);
        single.Run();
    }
    t.Commit();
}

// The first column in the insert list is filled with the target's c.SerialCli, so column 0 of each
// detail table must be the customer serial; the copy reaches only customers of the model's own
// device type, never the model itself.
void BenchArchive::CopyDetailsToAll(int model) {
    auto session = Session();
    ArchiveDb& db = session->Db();
    const ArchiveSql& sql = db.Sql();
    ArchiveTransaction t = session->BeginWrite();
    for (const auto& table : ArchiveTables()) {
        if (table.Table == ArchiveTable::Clienti)
            continue;
        std::string columns;
        for (std::size_t c = 1; c < table.Columns.size(); ++c)
            columns += std::string(", d.") + table.Columns[c].Name;
        std::string names;
        for (const auto& column : table.Columns)
            names += (names.empty() ? "" : ", ") + std::string(column.Name);
        db.Prepare(std::string("INSERT INTO ") + TableName(sql, table.Table) + " (" + names +
                   ") SELECT c.SerialCli" + columns + " FROM " + TableName(sql, ArchiveTable::Clienti) +
                   " c, " + TableName(sql, table.Table) + " d WHERE d.SerialCli = " + Param(sql, 1) +
                   " AND c.SerialCli <> " + Param(sql, 1) +
                   " AND c.TipoCentrale = (SELECT TipoCentrale FROM " +
                   TableName(sql, ArchiveTable::Clienti) + " WHERE SerialCli = " + Param(sql, 1) + ")")
            .BindInt(1, model)
            .Run();
    }
    t.Commit();
}
