/*
 * Provides the PostgreSQL server and the per-test schemas the tests use. TestPgServerUri reads a
 * URI file from the folder named by KELM_TEST_PG_DIR, or else starts a server for this process
 * through the shell script and keeps it in a function-local static. PgTestSchema creates a
 * uniquely named schema on that server and adds a search_path option to the URI, and drops the
 * schema with CASCADE when destroyed. PgDb::ForgetConnections is called before a server stops or a
 * schema is dropped.
 */
#include "tests/archive/pg_test_server.h"

#include "archive/pg_db.h"
#include "common/files.h"
#include "tests/support/temp_dir.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

std::string Script() {
    return SourceDir() + "/tests/archive/pg_test_server.sh";
}

// Only trailing CR and LF are removed, so a uri file ending in "\r\n" yields the bare URI.
std::string TrimLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// A server for this process alone, stopped when it ends.
class OwnServer {
public:
    OwnServer() {
        // The kept connections are made before this server so they outlive it: its end
        // closes them before the server stops.
        PgDb::ForgetConnections();
        // The process id plus a random number keeps the folders of test programs running side by
        // side apart.
        m_dir = "/tmp/kelm-pg-" + std::to_string(getpid()) + "-" +
                std::to_string(std::random_device{}() % 100000);
        const std::string command = "bash '" + Script() + "' start '" + m_dir + "' >&2";
        // If the script fails or writes no uri file, m_uri stays nullopt and callers see no
        // server.
        if (std::system(command.c_str()) == 0)
            if (const auto uri = ReadFileBytes(m_dir + "/uri"))
                m_uri = TrimLine(*uri);
        m_owner = getpid();
    }
    ~OwnServer() {
        // A copy of this static in a process forked from the owner returns here, so only the
        // process that started the server stops it.
        if (getpid() != m_owner)
            return;
        PgDb::ForgetConnections();
        const std::string command = "bash '" + Script() + "' stop '" + m_dir + "' >&2";
        [[maybe_unused]] const int ignored = std::system(command.c_str());
    }
    const std::optional<std::string>& uri() const { return m_uri; }

private:
    std::string m_dir;
    std::optional<std::string> m_uri;
    pid_t m_owner = 0;
};

// Runs constant SQL on the server; false with the reason in error when it failed.
bool RunSql(const std::string& uri, const std::string& sql, std::string& error) {
    PGconn* conn = PQconnectdb(uri.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    // Notices, such as those from DROP ... CASCADE, are dropped rather than printed.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    if (ok) {
        PGresult* result = PQexec(conn, sql.c_str());
        // Only PGRES_COMMAND_OK counts as success, so a statement that returns rows is reported as
        // a failure.
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    if (!ok)
        error = PQerrorMessage(conn);
    PQfinish(conn);
    return ok;
}

} // namespace

bool PgServerRequired() {
    const char* value = std::getenv("KELM_REQUIRE_PG");
    return value && std::string(value) == "1";
}

std::optional<std::string> TestPgServerUri() {
    // With the folder set but no uri file, KELM_REQUIRE_PG=1 falls through to starting a server of
    // this process's own.
    if (const char* dir = std::getenv("KELM_TEST_PG_DIR"); dir && *dir) {
        if (const auto uri = ReadFileBytes(std::string(dir) + "/uri"))
            return TrimLine(*uri);
        // The run's fixture found no server programs.
        if (!PgServerRequired())
            return std::nullopt;
    }
    static OwnServer own;
    return own.uri();
}

PgTestSchema::PgTestSchema() {
    const auto server = TestPgServerUri();
    if (!server)
        return;
    m_server = *server;
    static std::atomic<int> counter{0};
    // Process id, counter and random number make names from parallel processes distinct. The name
    // holds only "t_", digits and underscores, so it can go into CREATE SCHEMA without quoting.
    m_name = "t_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" +
             std::to_string(std::random_device{}() % 1000000);
    std::string error;
    if (!RunSql(m_server, "CREATE SCHEMA " + m_name, error)) {
        ADD_FAILURE() << "cannot create the test schema: " << error;
        return;
    }
    // The option is appended with '&', so the server URI must already carry a query part. %3D is
    // the encoded '=' of search_path=name. When the schema cannot be created, m_uri stays empty.
    m_uri = m_server + "&options=-csearch_path%3D" + m_name;
}

PgTestSchema::~PgTestSchema() {
    if (m_uri.empty())
        return;
    // The connections PgDb keeps are dropped first, before the schema they point into goes.
    PgDb::ForgetConnections();
    std::string error;
    RunSql(m_server, "DROP SCHEMA " + m_name + " CASCADE", error);
}
