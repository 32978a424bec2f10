/*
 * Builds each test's workspace on a scratch folder of its own and, for PostgreSQL, points its
 * archive setting at a test schema created with the fixture. The helpers open a new session per
 * call, creating tables when missing, and pass every statement through Dialect so one SQLite
 * spelling serves both engines. Query helpers bind the serial as parameter 1. RunInProcesses forks
 * children that are held back on a pipe until all of them exist, then gathers their exit codes.
 */
#include "tests/archive/archive_fixture.h"

#include "archive/archive_sql.h"
#include "archive/customer_store.h"
#include "base/paths.h"
#include "common/files.h"
#include "config/image.h"

#include <regex>
#include <sys/wait.h>
#include <unistd.h>

ArchiveTest::ArchiveTest(ArchiveEngine archiveEngine) : engine(archiveEngine) {
    ws.Paths = DerivePaths(dir.path(), kDefaultDataPath, '/');
    ws.Language.AssignText(ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
    ws.CurrentCustomer.TipoCentrale = 21;
    ws.CurrentCustomer.Rel_firmware = "1.00";
    ResetImage(ws, false);
    // The schema lives as long as the fixture, and its URI replaces the archive setting, so every
    // session below reaches the server instead of the data folder.
    if (engine == ArchiveEngine::Postgres) {
        m_schema = std::make_unique<PgTestSchema>();
        ws.Settings.Archive = m_schema->uri();
    }
}

ArchiveTest::~ArchiveTest() = default;

void ArchiveTest::SetUp() {
    if (engine != ArchiveEngine::Postgres)
        return;
    // An empty URI is taken to mean that no server could be had for the schema.
    if (!m_schema->uri().empty()) {
        // As the program does when it starts: a server's tables are there before any operation.
        Session();
        return;
    }
    if (PgServerRequired())
        FAIL() << "no PostgreSQL test server, and KELM_REQUIRE_PG=1";
    GTEST_SKIP() << "no PostgreSQL server programs installed";
}

std::string EngineName(const ::testing::TestParamInfo<ArchiveEngine>& info) {
    return info.param == ArchiveEngine::Sqlite ? "Sqlite" : "Postgres";
}

void ArchiveTest::SetCustomer(const std::string& name, const std::string& code, std::uint8_t tipo) {
    BlankCustomerParticulars(ws.CurrentCustomer, std::chrono::system_clock::now());
    ws.CurrentCustomer.Nome = name;
    ws.CurrentCustomer.CodiceCliente = code;
    ws.CurrentCustomer.TipoCentrale = tipo;
}

// The Yes is cleared afterwards whether or not a question used it, so it can never answer a later
// prompt.
int ArchiveTest::Store(const std::string& note) {
    ui.answers.push_back(ButtonYes);
    const bool stored = StoreCustomer(ws, ui, note);
    ui.answers.clear();
    EXPECT_TRUE(stored) << LastMessage();
    return ws.CurrentCustomer.SerialCli;
}

std::unique_ptr<ArchiveSession> ArchiveTest::Session() {
    return std::make_unique<ArchiveSession>(ArchiveLocationOf(ws), ArchiveSession::Open::Create);
}

std::string ArchiveTest::Dialect(const std::string& sql) const {
    if (engine == ArchiveEngine::Sqlite)
        return sql;
    // For example "SELECT Numero FROM arc.NumTel WHERE SerialCli = ?1" becomes "SELECT Numero FROM
    // NumTel WHERE SerialCli = $1"; in the replacement, $$ is a literal dollar and $1 is the
    // captured digits.
    const std::string unqualified = std::regex_replace(sql, std::regex(R"(\b(main|arc)\.)"), "");
    return std::regex_replace(unqualified, std::regex(R"(\?([0-9]+))"), "$$$1");
}

std::string ArchiveTest::ArchiveSetting() const {
    return ws.Settings.Archive;
}

int ArchiveTest::InsertMasterRow(const std::string& name, const std::string& code, int tipo) {
    auto session = Session();
    Statement insert = session->Db().Prepare(
        Dialect("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale, Comune, Rel_firmware) "
                "VALUES (?1, ?2, ?3, 'Town', '1.00') RETURNING SerialCli"));
    insert.BindAnsi(1, name).BindAnsi(2, code).BindInt(3, tipo);
    EXPECT_TRUE(insert.Step());
    const int serial = int(insert.Int(0));
    insert.Reset();
    return serial;
}

void ArchiveTest::Sql(const std::string& sql) {
    Session()->Db().Exec(Dialect(sql));
}

int ArchiveTest::Rows(ArchiveTable table, int serial) {
    const char* name = TableName(SqlOf(engine), table);
    // With no serial, the condition ?1 < 0 holds for every row yet keeps the one parameter
    // QueryInt always binds, so -1 counts all rows.
    if (serial < 0)
        return int(QueryInt(std::string("SELECT count(*) FROM ") + name + " WHERE ?1 < 0", serial));
    return int(QueryInt(std::string("SELECT count(*) FROM ") + name + " WHERE SerialCli = ?1", serial));
}

std::int64_t ArchiveTest::QueryInt(const std::string& sql, int serial) {
    auto session = Session();
    Statement query = session->Db().Prepare(Dialect(sql));
    query.BindInt(1, serial);
    // -1 when the query returns no row.
    return query.Step() ? query.Int(0) : -1;
}

std::string ArchiveTest::QueryText(const std::string& sql, int serial) {
    auto session = Session();
    Statement query = session->Db().Prepare(Dialect(sql));
    query.BindInt(1, serial);
    // Empty when no row comes back.
    return query.Step() ? std::string(query.Utf8(0)) : std::string();
}

void ArchiveTest::UseFreshArchive() {
    if (engine == ArchiveEngine::Postgres) {
        m_freshSchemas.push_back(std::make_unique<PgTestSchema>());
        ws.Settings.Archive = m_freshSchemas.back()->uri();
        return;
    }
    // Earlier scratch folders and schemas stay alive in the vectors until the fixture ends, not
    // just until the next switch.
    m_freshDirs.push_back(std::make_unique<ScratchDir>());
    ws.Paths.DataPath = *m_freshDirs.back() / "Data";
    ws.Paths.ArchiveDir = *m_freshDirs.back() / "Data/VR7214";
}

std::string ArchiveTest::LastMessage() const {
    return ui.messages.empty() ? "" : ui.messages.back().text;
}

bool RunInProcesses(int count, const std::function<bool(int process)>& work) {
    int go[2];
    if (pipe(go) != 0)
        return false;
    std::vector<pid_t> children;
    for (int k = 0; k < count; ++k) {
        const pid_t child = fork();
        if (child == 0) {
            // The child's own copy of the write end must go, or the read below would never see end
            // of file.
            close(go[1]);
            char start = 0;
            // Blocks until the parent closes its end: every child is ready then.
            [[maybe_unused]] const auto got = read(go[0], &start, 1);
            // _exit leaves at once with the work's result as exit code, without running atexit
            // handlers or the destructors of objects copied into the child.
            _exit(work(k) ? 0 : 1);
        }
        children.push_back(child);
    }
    // Closing both ends only after every fork releases all children together.
    close(go[0]);
    close(go[1]);
    bool allGood = true;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal, or ending with anything but 0, makes the result false; every
        // child is still waited for.
        allGood = allGood && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allGood;
}
