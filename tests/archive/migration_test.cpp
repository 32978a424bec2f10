// The tables are made and changed by numbered steps, once: a start on an archive at the
// latest version changes nothing and waits for no one.
#include "archive/archive_tables.h"
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "archive/pg_db.h"
#include "archive/schema_migration.h"
#include "archive/sqlite_db.h"
#include "common/files.h"
#include "tests/archive/archive_fixture.h"

#include <filesystem>

namespace {

// The versions an archive records, in order.
std::vector<int> RecordedVersions(const ArchiveLocation& location) {
    ArchiveSession session(location, ArchiveSession::Open::Existing);
    Statement rows = session.Db().Prepare(location.Engine == ArchiveEngine::Sqlite
                                              ? "SELECT Version FROM arc.SchemaVersion ORDER BY Version"
                                              : "SELECT Version FROM SchemaVersion ORDER BY Version");
    std::vector<int> versions;
    while (rows.Step())
        versions.push_back(int(rows.Int(0)));
    return versions;
}

std::vector<int> AllVersions() {
    std::vector<int> all;
    for (const MigrationStep& step : ArchiveMigrations())
        all.push_back(step.Version);
    return all;
}

class MigrationTest : public EngineTest {
protected:
    std::vector<int> Versions() { return RecordedVersions(ArchiveLocationOf(ws)); }
    // A fresh archive whose tables a program from before versions made: the first step's
    // statements without the version table, and one customer of ours in it.
    void UseArchiveFromBeforeVersions() {
        UseFreshArchive();
        const std::string step1 = ArchiveMigrations()[0].Statements(engine);
        if (engine == ArchiveEngine::Sqlite) {
            std::filesystem::create_directories(ws.Paths.ArchiveDir);
            SqliteDb db(JoinNative(ws.Paths.DataPath, kMasterFileName));
            db.Prepare("ATTACH DATABASE ?1 AS arc")
                .BindUtf8(1, JoinNative(ws.Paths.ArchiveDir, kDetailFileName))
                .Run();
            db.Exec(step1);
            db.Exec("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) VALUES ('Old', '0007', 21)");
        } else {
            PgDb db(ws.Settings.Archive);
            db.Exec(step1);
            db.Exec("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) VALUES ('Old', '0007', 21)");
        }
    }
};
KELM_ON_BOTH_ENGINES(MigrationTest);

TEST(SchemaSteps, AreNumberedOneByOneAndSayWhatTheyDo) {
    int expected = 1;
    for (const MigrationStep& step : ArchiveMigrations()) {
        EXPECT_EQ(step.Version, expected++);
        EXPECT_NE(std::string(step.Purpose), "");
    }
    EXPECT_EQ(LatestSchemaVersion(), expected - 1);
}

TEST_P(MigrationTest, TheFirstStartRecordsEveryStepOnce) {
    UseFreshArchive();
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    EXPECT_EQ(Versions(), AllVersions());
}

TEST_P(MigrationTest, WorkstationsStartingTogetherMakeTheTablesOnce) {
    UseFreshArchive();
    const ArchiveLocation location = ArchiveLocationOf(ws);
    EXPECT_TRUE(RunInProcesses(4, [&](int) {
        const bool made = BindArchiveTables(location, ui);
        if (!made)
            std::fprintf(stderr, "%s\n", LastMessage().c_str());
        return made;
    }));
    EXPECT_EQ(Versions(), AllVersions());
    SetCustomer("Rossi", "0001");
    EXPECT_GT(Store(), 0);
}

// Workstations starting on a fresh archive while the first of them already store: a
// start making the tables must not take them in an order of its own against those stores.
TEST_P(MigrationTest, WorkstationsStartingWhileOthersStoreAllStore) {
    UseFreshArchive();
    const ArchiveLocation location = ArchiveLocationOf(ws);
    EXPECT_TRUE(RunInProcesses(8, [&](int process) {
        bool done = BindArchiveTables(location, ui);
        for (int i = 0; done && i < 3; ++i) {
            SetCustomer("Workstation " + std::to_string(process) + " customer " + std::to_string(i),
                        std::to_string(process * 10 + i));
            done = StoreCustomer(ws, ui, "");
        }
        if (!done)
            std::fprintf(stderr, "%s\n", LastMessage().c_str());
        return done;
    }));
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 24);
}

// An archive of the last release (tables, no versions) keeps its customers and goes on.
TEST_P(MigrationTest, AnArchiveMadeBeforeVersionsIsTakenOverWithItsCustomers) {
    UseArchiveFromBeforeVersions();
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    EXPECT_EQ(Versions(), AllVersions());
    const CustomerList list = ListCustomers(ws, ui, CustomerOrder::Nome);
    ASSERT_EQ(list.Items.size(), 1u);
    EXPECT_EQ(list.Items[0].Nome, "Old");
    SetCustomer("New", "0008");
    EXPECT_GT(Store(), 0);
}

// A newer program changed the tables (it may write history this one does not know of):
// this one still reads, and refuses to write rather than break the newer rules.
TEST_P(MigrationTest, TablesOfANewerProgramAreReadButNeverWritten) {
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    Sql("INSERT INTO arc.SchemaVersion (Version, Purpose, Applied) VALUES (" +
        std::to_string(LatestSchemaVersion() + 1) + ", 'from the future', '2099-01-01')");
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    EXPECT_EQ(ListCustomers(ws, ui, CustomerOrder::Nome).Items.size(), 1u);
    EXPECT_TRUE(LoadCustomer(ws, ui, serial));
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();

    SetCustomer("Bianchi", "0002");
    EXPECT_FALSE(StoreCustomer(ws, ui, ""));
    EXPECT_NE(LastMessage().find("newer than this program"), std::string::npos) << LastMessage();
    EXPECT_FALSE(DeleteCustomer(ws, ui, serial));
    EXPECT_NE(LastMessage().find("newer than this program"), std::string::npos) << LastMessage();
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
}

TEST_F(ArchiveTest, OnFilesASecondStartChangesNoTable) {
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    // SQLite counts every change of a file's tables and indexes in its schema cookie.
    const auto cookies = [&] {
        auto session = Session();
        return session->Db().QueryText("PRAGMA main.schema_version") + "/" +
               session->Db().QueryText("PRAGMA arc.schema_version");
    };
    const std::string before = cookies();
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    SetCustomer("Rossi", "0001");
    Store();
    EXPECT_EQ(cookies(), before);
}

class PgMigrationTest : public ArchiveTest {
protected:
    PgMigrationTest() : ArchiveTest(ArchiveEngine::Postgres) {}
};

// The start's fault in the last release: creating what was missing while other
// workstations stored made the two wait for each other. Now a start on a current archive
// takes no lock at all: it goes through while every table is held as a store holds it.
TEST_F(PgMigrationTest, AStartWhileOthersStoreWaitsForNothing) {
    PgDb other(ws.Settings.Archive);
    other.Exec("BEGIN; LOCK TABLE Clienti, NumTel, Messaggi, Sms, Ingresso, Uscite, ComDig, Eventi, Opzioni "
               "IN ROW EXCLUSIVE MODE");
    EXPECT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    other.Exec("ROLLBACK");
}

// Two customers of one name (or code), which only another client of the server could
// have written, stop the step that makes names unique: nothing changes, and the message
// says which they are.
TEST_F(PgMigrationTest, NamesOrCodesHeldTwiceStopTheUniqueStepAndAreNamed) {
    UseFreshArchive();
    PgDb db(ws.Settings.Archive);
    db.Exec(ArchiveMigrations()[0].Statements(ArchiveEngine::Postgres));
    db.Exec("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) VALUES ('Rossi', '0001', 21), "
            "('ROSSI', '0002', 21), ('', '', 5), ('', '', 5), ('Bianchi', '0003', 21)");
    EXPECT_FALSE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    EXPECT_NE(LastMessage().find("name \"ROSSI\" (SerialCli 1, 2)"), std::string::npos) << LastMessage();
    EXPECT_EQ(db.QueryText("SELECT count(to_regclass('SchemaVersion'))"), "0");

    db.Exec("UPDATE Clienti SET Nome = 'Rossi 2' WHERE SerialCli = 2");
    ui.messages.clear();
    EXPECT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    EXPECT_EQ(RecordedVersions(ArchiveLocationOf(ws)), AllVersions());
}

} // namespace
