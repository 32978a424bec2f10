#include "archive/archive_session.h"
#include "archive/archive_tables.h"
#include "archive/customer_details.h"
#include "archive/customer_store.h"
#include "archive/sqlite_db.h"
#include "common/files.h"
#include "tests/archive/archive_fixture.h"

namespace {

using SchemaTest = ArchiveTest;

std::vector<std::string> TableColumns(ArchiveDb& db, const ArchiveTableSpec& tableDef) {
    // table_info takes the table name as an argument, so even this is a bound value.
    Statement info = db.Prepare("SELECT name FROM pragma_table_info(?1, ?2)");
    // Tables of the master file are looked up in "main", and detail tables in the attached "arc".
    info.BindAnsi(1, tableDef.Name).BindAnsi(2, tableDef.File == ArchiveFile::Master ? "main" : "arc");
    std::vector<std::string> names;
    while (info.Step())
        names.push_back(info.Ansi(0));
    return names;
}

TEST_F(SchemaTest, BindingCreatesBothFilesInTheirFoldersWithAllNineTables) {
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    EXPECT_TRUE(FileExists(dir / "Data/Clienti.db"));
    EXPECT_TRUE(FileExists(dir / "Data/VR7214/Archive.db"));
    auto session = Session();
    for (const auto& tableDef : ArchiveTables()) {
        SCOPED_TRACE(tableDef.Name);
        const auto columns = TableColumns(session->Db(), tableDef);
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(columns.front(), "SerialCli");
        if (tableDef.File == ArchiveFile::Detail) {
            // Detail tables must match DetailColumns exactly and in the same order. Master tables
            // are checked only for SerialCli coming first.
            EXPECT_EQ(columns, DetailColumns(tableDef.Table));
        }
    }
    // The names are sorted before they are joined, so the expected text does not depend on the
    // order the indexes were created in.
    EXPECT_EQ(session->Db().QueryText("SELECT group_concat(name) FROM (SELECT name FROM main.sqlite_master "
                                      "WHERE type = 'index' AND tbl_name = 'Clienti' ORDER BY name)"),
              "Clienti_CodiceCliente,Clienti_ListaCodice,Clienti_ListaNome,Clienti_Nome");
    EXPECT_EQ(session->Db().QueryText("PRAGMA main.journal_mode"), "delete");
    EXPECT_EQ(session->Db().QueryText("PRAGMA arc.journal_mode"), "delete");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SchemaTest, BindingReportsAFolderItCannotCreate) {
    // A plain file stands where the data folder should be, so creating the folder fails and
    // exactly one Error message is expected.
    dir.Write("Blocked", "a file where the data folder should be");
    ws.Paths.DataPath = dir / "Blocked";
    ws.Paths.ArchiveDir = dir / "Blocked/VR7214";
    EXPECT_FALSE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
}

TEST_F(SchemaTest, DeletingRowsNobodyHasChangesNothingAndSaysNothing) {
    EXPECT_TRUE(DeleteCustomerRows(ArchiveLocationOf(ws), ui, ArchiveTable::NumTel, 5));
    // A delete before any store must not create the detail file.
    EXPECT_FALSE(FileExists(dir / "Data/VR7214/Archive.db"));
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    EXPECT_TRUE(DeleteCustomerRows(ArchiveLocationOf(ws), ui, ArchiveTable::NumTel, serial + 1));
    EXPECT_TRUE(DeleteCustomerRows(ArchiveLocationOf(ws), ui, ArchiveTable::NumTel, serial));
    EXPECT_EQ(Rows(ArchiveTable::NumTel), 0);
    // Deleting NumTel rows leaves the customer's other tables alone: the 8 Messaggi rows remain.
    EXPECT_EQ(Rows(ArchiveTable::Messaggi, serial), 8);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SchemaTest, TextThatLooksLikeSqlIsStoredAsText) {
    // The name and the prefix carry quotes and statements. One Clienti row and the 8 NumTel rows
    // remain, so the texts were stored as values, not run.
    SetCustomer("x'); DROP TABLE Clienti; --", "0001");
    ws.Image.Opzioni.Prefisso = "'; DELETE FROM arc.NumTel; --";
    const int serial = Store();
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
    EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), 8);
}

} // namespace

namespace {

TEST_F(SchemaTest, AStoreRefusesWhileAnotherProgramHoldsTheMasterFileInWalMode) {
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    {
        SqliteDb other(dir / "Data/Clienti.db");
        ASSERT_EQ(other.QueryText("PRAGMA journal_mode = WAL"), "wal");
        other.Exec("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) VALUES ('Alfa', '0009', 5)");
        SetCustomer("Rossi", "0001");
        EXPECT_FALSE(StoreCustomer(ws, ui, ""));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(LastMessage().find("WAL"), std::string::npos) << LastMessage();
        // The one Clienti row is the other connection's 'Alfa'. The refused store wrote nothing,
        // not even NumTel rows.
        EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
        EXPECT_EQ(Rows(ArchiveTable::NumTel), 0);
    }
    // Once the other program lets go, the file goes back to a rollback journal.
    EXPECT_GT(Store(), 0);
    EXPECT_EQ(Session()->Db().QueryText("PRAGMA main.journal_mode"), "delete");
}

} // namespace
