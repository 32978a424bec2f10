// A store killed half way, as by a crash or a power cut, must leave the archive with the
// whole old customer: the child process below is killed with SIGKILL between two rows of
// its transaction, and the parent then opens the archive as the next start would.
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "archive/pg_db.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CrashTest : public EngineTest {
protected:
    // Runs a store of the current customer in a child that kills itself after the given
    // number of detail rows; true when the child died by SIGKILL.
    bool StoreKilledAfter(int rows) {
        const pid_t child = fork();
        if (child == 0) {
            ui.answers.assign({ButtonYes});
            StoreCustomer(ws, ui, "new note", [rows](int written) {
                if (written == rows)
                    raise(SIGKILL);
            });
            _exit(0); // not killed: the test fails in the parent
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};
KELM_ON_BOTH_ENGINES(CrashTest);

TEST_P(CrashTest, AStoreKilledHalfWayLeavesTheOldCustomerWhole) {
    SetCustomer("Rossi", "0001", 21);
    ws.Image.NumeriTelefonici[0].Numero = "111";
    ws.Image.Opzioni.Prefisso = "old";
    const int serial = Store("old note");
    const Tag_GlobalBuffer oldImage = ws.Image;

    ws.CurrentCustomer.Comune = "Milano";
    ws.Image.NumeriTelefonici[0].Numero = "222";
    ws.Image.Opzioni.Prefisso = "new";
    const int totalRows = 8 + 8 + 9 + 4 + 5 + 1 + 14 + 1;
    for (int rows : {1, 20, 8 + 8 + 9, totalRows - 1, totalRows}) {
        SCOPED_TRACE(rows);
        ASSERT_TRUE(StoreKilledAfter(rows));
        ResetImage(ws, false);
        ASSERT_TRUE(LoadCustomer(ws, ui, serial));
        EXPECT_EQ(ws.Image, oldImage);
        EXPECT_EQ(ws.CurrentCustomer.Comune, "");
        EXPECT_EQ(LoadCustomerNote(ws, ui), std::optional<std::string>("old note"));
        EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
        EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), 8);
        EXPECT_EQ(Rows(ArchiveTable::Ingresso, serial), 4);
        ws.CurrentCustomer.Comune = "Milano";
        ws.Image.NumeriTelefonici[0].Numero = "222";
        ws.Image.Opzioni.Prefisso = "new";
    }
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
}

TEST_P(CrashTest, ANewCustomerKilledHalfWayLeavesNoTrace) {
    SetCustomer("Rossi", "0001", 22);
    ASSERT_TRUE(StoreKilledAfter(50));
    for (const auto& tableDef : ArchiveTables())
        EXPECT_EQ(Rows(tableDef.Table), 0) << tableDef.Name;
    // And the archive is usable afterwards.
    EXPECT_GT(Store(), 0);
}

} // namespace

namespace {

class PgCrashTest : public ArchiveTest {
protected:
    PgCrashTest() : ArchiveTest(ArchiveEngine::Postgres) {}
};

// The server ends the connection in the middle of a store (stopped, restarted, or the
// administrator's hand): the store says the server was lost, the server has rolled it back
// whole, and the next operation connects afresh.
TEST_F(PgCrashTest, AConnectionLostHalfWayLeavesTheOldCustomerWholeAndTheNextStoreWorks) {
    const std::string server = ws.Settings.Archive;
    const std::string name = "victim_" + std::to_string(getpid());
    ws.Settings.Archive = server + "&application_name=" + name;
    SetCustomer("Rossi", "0001", 21);
    ws.Image.Opzioni.Prefisso = "old";
    const int serial = Store("old note");
    const Tag_GlobalBuffer oldImage = ws.Image;

    ws.Image.Opzioni.Prefisso = "new";
    ui.answers.assign({ButtonYes});
    EXPECT_FALSE(StoreCustomer(ws, ui, "new note", [&](int written) {
        if (written != 20)
            return;
        PgDb other(server);
        Statement end = other.Prepare("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                      "WHERE application_name = $1");
        end.BindUtf8(1, name).Run();
    }));
    EXPECT_NE(LastMessage().find("lost the archive server"), std::string::npos) << LastMessage();

    ResetImage(ws, false);
    ASSERT_TRUE(LoadCustomer(ws, ui, serial)) << LastMessage();
    EXPECT_EQ(ws.Image, oldImage);
    EXPECT_EQ(LoadCustomerNote(ws, ui), std::optional<std::string>("old note"));
    EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), 8);

    ws.Image.Opzioni.Prefisso = "new";
    EXPECT_EQ(Store("new note"), serial);
}

} // namespace
