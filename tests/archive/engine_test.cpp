// What the archive promises on both engines beyond the single operations: reading never
// creates, rows read keep the ranges a JSON file must keep, another workstation's change
// is noticed before it is overwritten; and per engine: the server's schema, a server that
// cannot be reached, a configured data folder that is not there, the leftovers of crashed
// stores.
#include "archive/archive_location.h"
#include "archive/archive_sql.h"
#include "archive/archive_tables.h"
#include "archive/customer_details.h"
#include "archive/customer_list.h"
#include "archive/customer_master.h"
#include "archive/customer_store.h"
#include "archive/pg_setting_text.h"
#include "base/texts.h"
#include "common/files.h"
#include "common/text.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <filesystem>

namespace {

class EngineRulesTest : public EngineTest {};
KELM_ON_BOTH_ENGINES(EngineRulesTest);

bool Mentions(const std::string& text, const std::string& part) {
    return ContainsNoCase(text, part);
}

TEST(ArchiveSchema, EveryDetailGroupWritesTheColumnsOfItsTable) {
    for (const auto& table : ArchiveTables()) {
        if (table.Table == ArchiveTable::Clienti)
            continue;
        SCOPED_TRACE(table.Name);
        std::vector<std::string> names;
        for (const auto& column : table.Columns)
            names.emplace_back(column.Name);
        EXPECT_EQ(DetailColumns(table.Table), names);
    }
}

// Reading never makes what it reads: a table that is not there is an error that names it,
// and the other groups are still read.
TEST_P(EngineRulesTest, LoadingWithADetailTableMissingNamesItAndCreatesNothing) {
    SetCustomer("Rossi", "0001", 22);
    ws.Image.Messaggi[1].Descrizione = "Allarme";
    const int serial = Store();
    Sql("DROP TABLE arc.Opzioni");
    ResetImage(ws, false);
    EXPECT_TRUE(LoadCustomer(ws, ui, serial));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(Mentions(LastMessage(), "Opzioni")) << LastMessage();
    EXPECT_EQ(ws.Image.Messaggi[1].Descrizione, "Allarme");
    ArchiveSession session(ArchiveLocationOf(ws), ArchiveSession::Open::Existing);
    EXPECT_THROW(session.Db().QueryText(Dialect("SELECT count(*) FROM arc.Opzioni")), ArchiveError);
}

TEST_F(ArchiveTest, LoadingWithoutTheDetailFileNamesItAndCreatesNothing) {
    SetCustomer("Rossi", "0001", 21);
    const int serial = Store();
    const std::string detail = dir / "Data/VR7214/Archive.db";
    ASSERT_TRUE(std::filesystem::remove(detail));
    EXPECT_FALSE(LoadCustomer(ws, ui, serial));
    EXPECT_NE(LastMessage().find(detail), std::string::npos) << LastMessage();
    EXPECT_FALSE(LoadCustomerNote(ws, ui));
    EXPECT_FALSE(FileExists(detail));
}

// A value the JSON reader would refuse is refused when read from a table too: a group
// holding one is reported with the row and the range, and keeps the image's entries.
TEST_P(EngineRulesTest, RowsReadKeepTheRangesOfTheJsonReader) {
    struct Case {
        const char* tamper;
        const char* says;
    };
    const Case cases[] = {
        {"UPDATE arc.Ingresso SET Messaggio = 200 WHERE Progress = 2",
         "Ingresso[2].Messaggio: 200 outside 0..7"},
        {"UPDATE arc.Ingresso SET SmsA = -1 WHERE Progress = 0", "Ingresso[0].SmsA: -1 outside 0..8"},
        {"UPDATE arc.Uscite SET Conferma = 10 WHERE Progress = 4", "Uscite[4].Conferma: 10 outside 0..9"},
        {"UPDATE arc.Uscite SET Tipo = 2 WHERE Progress = 1", "Uscite[1].Tipo: 2 outside 0..1"},
        {"UPDATE arc.NumTel SET Uscite = 256 WHERE Progress = 7", "NumTel[7].Uscite: 256 outside 0..255"},
        {"UPDATE arc.Eventi SET Invia = 2 WHERE Progress = 13", "Eventi[13].Invia: 2 outside 0..1"},
        {"UPDATE arc.Opzioni SET CifreRim = 10", "Opzioni.CifreRim: 10 outside 0..9"},
        {"UPDATE arc.Opzioni SET ControlloCredito = 300", "Opzioni.ControlloCredito: 300 outside 0..255"},
        {"UPDATE arc.Opzioni SET SMSDataPrimo = 1e9", "Opzioni.SMSDataPrimo: date-time outside the years"},
        {"UPDATE arc.ComDig SET SegIntervallo2 = 65536", "ComDig.SegIntervallo2: 65536 outside 0..65535"},
        {"UPDATE arc.Opzioni SET VoceInLinea = 1, Squillo = 1, Selezione = 0",
         "Opzioni: exactly one of VoceInLinea, Squillo and Selezione must be true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tamper);
        UseFreshArchive();
        SetCustomer("Rossi", "0001", 22);
        ResetImage(ws, false);
        const Tag_GlobalBuffer defaults = ws.Image;
        ws.Image.Messaggi[0].Descrizione = "kept";
        const int serial = Store();
        Sql(c.tamper);
        ui.messages.clear();
        ResetImage(ws, false);
        EXPECT_TRUE(LoadCustomer(ws, ui, serial));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(LastMessage().rfind(c.says, 0), 0u) << LastMessage();
        EXPECT_NE(LastMessage().find("SerialCli " + std::to_string(serial)), std::string::npos);
        EXPECT_EQ(ws.Image.Messaggi[0].Descrizione, "kept");
        EXPECT_EQ(ws.Image.Ingressi, defaults.Ingressi);
    }
}

TEST_P(EngineRulesTest, AMasterRowOfADeviceTypeOutsideAByteIsAnError) {
    SetCustomer("Rossi", "0001", 21);
    const int serial = Store();
    Sql("UPDATE Clienti SET TipoCentrale = 300");
    const CustomerRecord before = ws.CurrentCustomer;
    EXPECT_FALSE(LoadCustomer(ws, ui, serial));
    EXPECT_EQ(LastMessage().rfind("Clienti.TipoCentrale: 300 outside 0..255", 0), 0u) << LastMessage();
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, before.TipoCentrale);
}

// Two workstations on one archive: the second stores a customer the first has loaded.
class StaleEditTest : public EngineTest {
protected:
    StaleEditTest() {
        other.Paths = ws.Paths;
        other.Settings = ws.Settings;
        other.Language.AssignText(
            ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        other.Brand = ws.Brand;
    }
    // The first workstation holds Rossi as loaded; the other changes and stores it.
    int LoadedHereChangedThere() {
        SetCustomer("Rossi", "0001", 21);
        ws.Image.NumeriTelefonici[0].Numero = "111";
        const int serial = Store();
        ResetImage(ws, false);
        EXPECT_TRUE(LoadCustomer(ws, ui, serial));
        other.CurrentCustomer.TipoCentrale = 21;
        ResetImage(other, false);
        EXPECT_TRUE(LoadCustomer(other, otherUi, serial));
        other.Image.NumeriTelefonici[0].Numero = "222";
        otherUi.answers.push_back(ButtonYes);
        EXPECT_TRUE(StoreCustomer(other, otherUi, "theirs"));
        ws.Image.NumeriTelefonici[0].Numero = "333";
        ui.messages.clear();
        return serial;
    }
    std::string StoredNumber(int serial) {
        return QueryText("SELECT Numero FROM arc.NumTel WHERE SerialCli = ?1 AND Progress = 0", serial);
    }

    Workspace other;
    RecordingUi otherUi;
};
KELM_ON_BOTH_ENGINES(StaleEditTest);

TEST_P(StaleEditTest, StoringAsLoadedAsksOnlyThePlainOverwriteQuestion) {
    SetCustomer("Rossi", "0001", 21);
    const int serial = Store();
    ws.Image.NumeriTelefonici[0].Numero = "444";
    EXPECT_EQ(Store(), serial);
    EXPECT_EQ(LastMessage(), ws.Text(Texts::AskOverwriteCustomer));
    EXPECT_EQ(StoredNumber(serial), "444");
}

TEST_P(StaleEditTest, YesOverwritesTheOtherWorkstationsVersion) {
    const int serial = LoadedHereChangedThere();
    ui.answers.push_back(ButtonYes);
    EXPECT_EQ(StoreCustomerWithOutcome(ws, ui, "ours"), StoreOutcome::Stored);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskOverwriteChangedCustomer));
    EXPECT_EQ(ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo | ButtonCancel));
    EXPECT_EQ(StoredNumber(serial), "333");
    // Stored: the next store is ours again and asks only the plain question.
    ui.answers.push_back(ButtonYes);
    EXPECT_TRUE(StoreCustomer(ws, ui, "ours"));
    EXPECT_EQ(LastMessage(), ws.Text(Texts::AskOverwriteCustomer));
}

TEST_P(StaleEditTest, NoKeepsTheOtherVersionAndLoadsIt) {
    const int serial = LoadedHereChangedThere();
    ui.answers.push_back(ButtonNo);
    EXPECT_EQ(StoreCustomerWithOutcome(ws, ui, "ours"), StoreOutcome::KeptOther);
    EXPECT_EQ(StoredNumber(serial), "222");
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Numero, "222");
    EXPECT_EQ(LoadCustomerNote(ws, ui), std::optional<std::string>("theirs"));
}

TEST_P(StaleEditTest, CancelStoresNothingAndKeepsOurEdits) {
    const int serial = LoadedHereChangedThere();
    ui.answers.push_back(ButtonCancel);
    EXPECT_EQ(StoreCustomerWithOutcome(ws, ui, "ours"), StoreOutcome::OverwriteDeclined);
    EXPECT_EQ(StoredNumber(serial), "222");
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Numero, "333");
}

// ---------------------------------------------------------------------------------------
// SQLite: the data folder.

// A data folder the installer set that is not there (mistyped, a drive not mounted)
// must not quietly become a new, empty archive.
TEST_F(ArchiveTest, AConfiguredDataFolderThatIsMissingIsSaidAtEveryOperationAndNothingIsMade) {
    const std::string missing = dir / "Typo/Data";
    ws.Settings.DataPath = missing;
    ws.Paths = DerivePaths(dir.path(), missing, '/');
    SetCustomer("Rossi", "0001");
    const auto saysTheFolder = [&] {
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(LastMessage().find(missing), std::string::npos) << LastMessage();
        ui.messages.clear();
    };
    EXPECT_FALSE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    saysTheFolder();
    EXPECT_FALSE(StoreCustomer(ws, ui, ""));
    saysTheFolder();
    EXPECT_TRUE(ListCustomers(ws, ui, CustomerOrder::Nome).Items.empty());
    saysTheFolder();
    EXPECT_EQ(NewCustomerCode(ws, ui), "");
    saysTheFolder();
    EXPECT_FALSE(LoadCustomer(ws, ui, 1));
    saysTheFolder();
    EXPECT_FALSE(DeleteCustomer(ws, ui, 1));
    saysTheFolder();
    EXPECT_FALSE(DirectoryExists(dir / "Typo"));
}

TEST_F(ArchiveTest, TheDefaultDataFolderIsMadeAtTheFirstStart) {
    ASSERT_FALSE(DirectoryExists(ws.Paths.DataPath));
    EXPECT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    EXPECT_TRUE(FileExists(dir / "Data/Clienti.db"));
    EXPECT_TRUE(ui.messages.empty());
}

// A store killed between writing its super-journal and naming it in the journals leaves
// the super-journal behind for good; SQLite never looks at it again.
TEST_F(ArchiveTest, SuperJournalsOfCrashedStoresAreRemovedWhenTheArchiveIsOpened) {
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    const std::string orphan1 = dir.Write("Data/Clienti.db-mj1A2B3C9D4", "x");
    const std::string orphan2 = dir.Write("Data/Clienti.db-mj0F0E0D9C3", "y");
    const std::string unrelated = dir.Write("Data/notes-mj.txt", "kept");
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    EXPECT_FALSE(FileExists(orphan1));
    EXPECT_FALSE(FileExists(orphan2));
    EXPECT_TRUE(FileExists(unrelated));

    // Each store looks too, once it holds the write locks.
    const std::string orphan3 = dir.Write("Data/Clienti.db-mj77777790A", "z");
    SetCustomer("Rossi", "0001");
    Store();
    EXPECT_FALSE(FileExists(orphan3));
    EXPECT_TRUE(ui.messages.empty() || LastMessage() == ws.Text(Texts::AskOverwriteCustomer));
}

// An idle connection is kept between operations; a file put back from a copy behind it
// (a restored backup) must be the one read and written next, not the file it replaced.
TEST_F(ArchiveTest, AFileReplacedBehindAKeptConnectionIsTheOneUsed) {
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    namespace fs = std::filesystem;
    for (const char* file : {"Data/Clienti.db", "Data/VR7214/Archive.db"})
        fs::copy_file(dir / file, dir / (std::string(file) + ".bak"));
    ASSERT_TRUE(DeleteCustomer(ws, ui, serial));
    EXPECT_TRUE(ListCustomers(ws, ui, CustomerOrder::Nome).Items.empty());
    for (const char* file : {"Data/Clienti.db", "Data/VR7214/Archive.db"})
        fs::rename(dir / (std::string(file) + ".bak"), dir / file);
    const CustomerList list = ListCustomers(ws, ui, CustomerOrder::Nome);
    ASSERT_EQ(list.Items.size(), 1u);
    EXPECT_EQ(list.Items[0].Nome, "Rossi");
    SetCustomer("Bianchi", "0002");
    Store();
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 2);
    EXPECT_TRUE(ui.messages.empty() || LastMessage() == ws.Text(Texts::AskOverwriteCustomer))
        << LastMessage();
}

// ---------------------------------------------------------------------------------------
// PostgreSQL: the server.

class PgOnlyTest : public ArchiveTest {
protected:
    PgOnlyTest() : ArchiveTest(ArchiveEngine::Postgres) {}
};

TEST_F(PgOnlyTest, BindingCreatesTheNineTablesWithTheColumnsOfTheFiles) {
    ASSERT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui)) << LastMessage();
    auto session = Session();
    for (const auto& table : ArchiveTables()) {
        SCOPED_TRACE(table.Name);
        Statement columns = session->Db().Prepare(
            "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND table_name = lower($1) ORDER BY ordinal_position");
        columns.BindUtf8(1, table.Name);
        std::vector<std::string> found, wanted;
        while (columns.Step())
            found.emplace_back(columns.Utf8(0));
        for (const auto& column : table.Columns)
            wanted.push_back(UpperAscii(column.Name));
        for (auto& name : found)
            name = UpperAscii(name);
        EXPECT_EQ(found, wanted);
    }
    // Binding again (the next start) finds them and changes nothing.
    EXPECT_TRUE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
}

// The workstation goes on without the archive: each operation says which server failed,
// and never shows a password.
TEST_F(PgOnlyTest, AServerThatCannotBeReachedIsNamedAtEveryOperation) {
    ws.Settings.Archive = "postgresql://installer@127.0.0.1:1/customers?connect_timeout=3";
    SetCustomer("Rossi", "0001");
    const auto namesTheServer = [&] {
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(LastMessage().find("127.0.0.1:1/customers"), std::string::npos) << LastMessage();
        ui.messages.clear();
    };
    EXPECT_FALSE(BindArchiveTables(ArchiveLocationOf(ws), ui));
    namesTheServer();
    EXPECT_FALSE(StoreCustomer(ws, ui, ""));
    namesTheServer();
    EXPECT_TRUE(ListCustomers(ws, ui, CustomerOrder::Nome).Items.empty());
    namesTheServer();
    EXPECT_FALSE(LoadCustomer(ws, ui, 1));
    namesTheServer();
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Rossi");
}

TEST_F(PgOnlyTest, AUriHoldingAPasswordIsNeverUsed) {
    for (const char* uri : {"postgresql://installer:secret@127.0.0.1:1/customers",
                            "postgresql://127.0.0.1:1/customers?user=installer&password=secret"}) {
        SCOPED_TRACE(uri);
        ws.Settings.Archive = uri;
        ui.messages.clear();
        EXPECT_FALSE(BindArchiveTables(ArchiveLocationOf(ws), ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(LastMessage().find("pgpass"), std::string::npos) << LastMessage();
        EXPECT_EQ(LastMessage().find("secret"), std::string::npos) << LastMessage();
    }
}

TEST(ArchiveLocation, TheSettingTakesAPostgresUriWithoutAPassword) {
    struct Case {
        const char* setting;
        const char* problem; // a part of the problem, or empty when fine
        const char* shown;   // the setting as kelmctl settings shows it
    };
    const Case cases[] = {
        {"", "", ""},
        {"postgresql://installer@db.example:5433/customers", "",
         "postgresql://installer@db.example:5433/customers"},
        {"postgres:///customers?host=/run/pg&service=kelm", "",
         "postgres:///customers?host=/run/pg&service=kelm"},
        {"postgresql://installer:secret@db.example/customers", "password",
         "postgresql://installer@db.example/customers"},
        {"postgresql://db.example/customers?user=me&password=secret&sslmode=require", "password",
         "postgresql://db.example/customers?user=me&sslmode=require"},
        {"host=db.example dbname=customers", "postgresql://", "host=db.example dbname=customers"},
        {"postgresql://db.example/customers?nosuchoption=1", "cannot be read",
         "postgresql://db.example/customers?nosuchoption=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const std::string problem = ArchiveSettingProblem(c.setting);
        if (*c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        else
            EXPECT_EQ(problem, "");
        EXPECT_EQ(SettingWithoutPassword(c.setting), c.shown);
    }
    EXPECT_EQ(DescribePgServer("postgresql://installer@db.example:5433/customers"),
              "db.example:5433/customers");
}

TEST(ArchiveLocation, TheCommandLineNamesADataFolderOrAServer) {
    const ArchiveLocation folder = ParseArchiveLocation("sqlite:/srv/Data", '/');
    EXPECT_EQ(folder.Engine, ArchiveEngine::Sqlite);
    EXPECT_EQ(folder.DataPath, "/srv/Data");
    EXPECT_EQ(folder.ArchiveDir, "/srv/Data/VR7214");
    EXPECT_FALSE(folder.MayCreateDataPath);
    EXPECT_EQ(ParseArchiveLocation("/srv/Data", '/').DataPath, "/srv/Data");
    const ArchiveLocation server = ParseArchiveLocation("postgresql://db.example/customers", '/');
    EXPECT_EQ(server.Engine, ArchiveEngine::Postgres);
    EXPECT_EQ(server.Problem, "");
    EXPECT_NE(ParseArchiveLocation("postgresql://me:pw@db.example/c", '/').Problem, "");
    EXPECT_NE(ParseArchiveLocation("sqlite:", '/').Problem, "");
}

} // namespace
