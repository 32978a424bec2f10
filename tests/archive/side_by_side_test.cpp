// Several workstations storing at once. On a server, stores of different customers run
// side by side: only a store of the same customer (or of the same name or code) waits for
// another. SQLite allows one writer at a time: a store waits for the one under way and
// then goes on. A deadlock or a serialization failure is tried again before it is shown.
#include "archive/archive_retry.h"
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "base/texts.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Another workstation in the middle of a store: a child process storing the workspace's
// current customer, stopped inside its transaction after its first detail row until it
// is let go.
class HeldStore {
public:
    HeldStore(Workspace& ws, RecordingUi& ui) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            close(ready[0]);
            close(go[1]);
            ui.answers.assign({ButtonYes, ButtonYes});
            const bool stored = StoreCustomer(ws, ui, "held", [&](int written) {
                if (written != 1)
                    return;
                [[maybe_unused]] const auto sent = write(ready[1], "r", 1);
                char c = 0;
                [[maybe_unused]] const auto got = read(go[0], &c, 1);
            });
            _exit(stored ? 0 : 1);
        }
        close(ready[1]);
        close(go[0]);
        m_go = go[1];
        char c = 0;
        m_inside = read(ready[0], &c, 1) == 1; // 0: the child ended without getting there
        close(ready[0]);
    }
    ~HeldStore() { Finish(); }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

    // Whether the child is inside its transaction now.
    bool Inside() const { return m_inside; }
    // Lets the store go on (from any thread).
    void Release() {
        if (m_go >= 0)
            close(std::exchange(m_go, -1));
    }
    // Lets it go on and waits for it; true when it stored.
    bool Finish() {
        Release();
        if (m_child <= 0)
            return m_stored;
        int status = 0;
        waitpid(std::exchange(m_child, 0), &status, 0);
        m_stored = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return m_stored;
    }

private:
    pid_t m_child = -1;
    int m_go = -1;
    bool m_inside = false;
    bool m_stored = false;
};

// Lets the held store go on after a moment, while this thread is waiting for it.
std::jthread ReleaseSoon(HeldStore& held) {
    return std::jthread([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.Release();
    });
}

class SideBySideTest : public EngineTest {};
KELM_ON_BOTH_ENGINES(SideBySideTest);

// The name is free when the second store looks, and taken by the time it writes: it
// looks again, and asks, instead of making a second customer of that name.
TEST_P(SideBySideTest, ASecondStoreOfTheSameNameWaitsForTheFirstThenAsksToOverwrite) {
    SetCustomer("Rossi", "0001", 22);
    HeldStore held(ws, ui);
    ASSERT_TRUE(held.Inside());
    SetCustomer("ROSSI", "0001", 22);
    ws.CurrentCustomer.Comune = "second";
    ui.answers.assign({ButtonYes});
    const auto release = ReleaseSoon(held);
    EXPECT_TRUE(StoreCustomer(ws, ui, "")) << LastMessage();
    EXPECT_TRUE(held.Finish());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(LastMessage(), ws.Text(Texts::AskOverwriteCustomer));
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
    EXPECT_EQ(QueryText("SELECT Comune FROM Clienti WHERE ?1 = ?1", 0), "second");
    EXPECT_EQ(Rows(ArchiveTable::NumTel), 95);
}

// SQLite has one writer at a time: the second store waits for the first, and neither fails.
TEST_F(ArchiveTest, OnFilesAStoreWaitsForTheOneUnderWayAndThenStores) {
    SetCustomer("Rossi", "0001", 22);
    HeldStore held(ws, ui);
    ASSERT_TRUE(held.Inside());
    SetCustomer("Bianchi", "0002", 21);
    const auto release = ReleaseSoon(held);
    EXPECT_TRUE(StoreCustomer(ws, ui, "")) << LastMessage();
    EXPECT_TRUE(held.Finish());
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 2);
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
}

class PgSideBySideTest : public ArchiveTest {
protected:
    PgSideBySideTest() : ArchiveTest(ArchiveEngine::Postgres) {}
};

// On a server nothing locks the whole table: while one workstation is in the middle of a
// store, another stores, loads, lists and deletes other customers without waiting for it.
TEST_F(PgSideBySideTest, StoresOfOtherCustomersRunWhileOneIsUnderWay) {
    SetCustomer("Verdi", "0003", 21);
    const int verdi = Store();
    SetCustomer("Rossi", "0001", 22);
    HeldStore held(ws, ui);
    ASSERT_TRUE(held.Inside());

    SetCustomer("Bianchi", "0002", 21);
    ws.Image.Opzioni.Prefisso = "Bianchi";
    ASSERT_TRUE(StoreCustomer(ws, ui, "")) << LastMessage();
    const int bianchi = ws.CurrentCustomer.SerialCli;
    ResetImage(ws, false);
    ASSERT_TRUE(LoadCustomer(ws, ui, bianchi)) << LastMessage();
    EXPECT_EQ(ws.Image.Opzioni.Prefisso, "Bianchi");
    EXPECT_EQ(ListCustomers(ws, ui, CustomerOrder::Nome).Items.size(), 2u);
    EXPECT_TRUE(DeleteCustomer(ws, ui, verdi)) << LastMessage();
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();

    EXPECT_TRUE(held.Finish());
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 2);
    EXPECT_EQ(Rows(ArchiveTable::NumTel), 95 + 8);
}

// The server picks a victim when two transactions wait for each other, and may refuse a
// transaction it cannot serialize; the victim is run again. A trigger stands in for the
// other workstation and fails the store's (or the delete's) statement as the server would.
TEST_F(PgSideBySideTest, DeadlocksAndSerializationFailuresAreTriedAgainBeforeTheyAreShown) {
    SetCustomer("Verdi", "0003", 21);
    const int verdi = Store();
    const struct {
        const char* what;
        const char* code;
        int failures;
        const char* on; // the statement the trigger fails
        bool done;
    } cases[] = {
        {"two deadlocks in a store", "40P01", 2, "BEFORE INSERT ON Opzioni", true},
        {"a serialization failure in a store", "40001", 1, "BEFORE INSERT ON NumTel", true},
        {"a deadlock at every attempt", "40P01", 1000, "BEFORE INSERT ON Eventi", false},
        {"a deadlock in a delete", "40P01", 1, "BEFORE DELETE ON Eventi", true},
    };
    int name = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sql("DROP TRIGGER IF EXISTS fail_some ON Opzioni; DROP TRIGGER IF EXISTS fail_some ON NumTel; "
            "DROP TRIGGER IF EXISTS fail_some ON Eventi; DROP SEQUENCE IF EXISTS failures; CREATE SEQUENCE "
            "failures");
        Sql(std::string("CREATE OR REPLACE FUNCTION fail_some() RETURNS trigger AS $f$ BEGIN "
                        "IF nextval('failures') <= ") +
            std::to_string(c.failures) + " THEN RAISE EXCEPTION 'stand-in failure' USING ERRCODE = '" +
            c.code + "'; END IF; RETURN COALESCE(NEW, OLD); END $f$ LANGUAGE plpgsql");
        Sql(std::string("CREATE TRIGGER fail_some ") + c.on + " FOR EACH ROW EXECUTE FUNCTION fail_some()");
        ui.messages.clear();
        const int before = Rows(ArchiveTable::Clienti);
        bool done = false;
        if (std::string_view(c.on).find("DELETE") != std::string_view::npos) {
            done = DeleteCustomer(ws, ui, verdi);
            EXPECT_EQ(Rows(ArchiveTable::Clienti), before - done);
        } else {
            ++name;
            SetCustomer("Customer " + std::to_string(name), std::to_string(10 + name), 22);
            done = StoreCustomer(ws, ui, "");
            EXPECT_EQ(Rows(ArchiveTable::Clienti), before + done);
            EXPECT_EQ(Rows(ArchiveTable::Opzioni), Rows(ArchiveTable::Clienti));
        }
        EXPECT_EQ(done, c.done) << LastMessage();
        if (c.done) {
            EXPECT_TRUE(ui.messages.empty()) << LastMessage();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(LastMessage().find("stand-in failure"), std::string::npos) << LastMessage();
            EXPECT_EQ(QueryInt("SELECT last_value FROM failures WHERE ?1 = ?1", 0), kContentionAttempts);
        }
    }
}

} // namespace
