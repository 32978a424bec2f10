// Two workstations at once: two processes store into one archive at the same moment.
// Neither may make two customers of one name or one code, nor leave a customer whose
// rows come from two different stores.
#include "archive/customer_list.h"
#include "archive/customer_master.h"
#include "archive/customer_store.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ConcurrencyTest : public EngineTest {
protected:
    // Every text of the image the store writes, set to one stamp: a customer whose rows
    // came from two stores would show two stamps.
    void Stamp(const std::string& stamp) {
        ws.CurrentCustomer.Indirizzo = stamp;
        for (auto& entry : ws.Image.NumeriTelefonici)
            entry.Descrizione = stamp;
        for (auto& entry : ws.Image.Messaggi)
            entry.Descrizione = stamp;
        for (auto& entry : ws.Image.SmsS)
            entry.Descrizione = stamp;
        for (auto& entry : ws.Image.Ingressi)
            entry.SMSAttiv = stamp;
        for (auto& entry : ws.Image.Uscite)
            entry.Messaggio = stamp;
        ws.Image.Opzioni.Prefisso = stamp;
        ws.Image.ComDig.Numero1 = stamp.substr(0, 20);
    }

    // Stores the current customer, taking a new code as long as another process took the
    // one it had meanwhile (as an installer would, pressing the generate button again).
    // Each such refusal means the other process stored a customer in between, so the
    // other's count of stores bounds the attempts; a busy machine may lose many in a row.
    bool StoreTakingFreeCodes(int otherStores) {
        for (int attempt = 0; attempt <= otherStores; ++attempt) {
            ui.answers.assign({ButtonYes, ButtonYes, ButtonYes});
            const StoreOutcome outcome = StoreCustomerWithOutcome(ws, ui, "note");
            if (outcome == StoreOutcome::Stored)
                return true;
            if (outcome != StoreOutcome::CodeInUse)
                return false;
            ws.CurrentCustomer.CodiceCliente = NewCustomerCode(ws, ui);
        }
        return false;
    }

    // Detail rows whose text is not the stamp (Indirizzo) of their customer's master row.
    int RowsOfAnotherStore() {
        const std::string stampOf = "(SELECT Indirizzo FROM Clienti c WHERE c.SerialCli = d.SerialCli)";
        const struct {
            const char* table;
            const char* column;
        } texts[] = {{"arc.NumTel", "Descrizione"}, {"arc.Messaggi", "Descrizione"},
                     {"arc.Sms", "Descrizione"},    {"arc.Ingresso", "SMSAttiv"},
                     {"arc.Uscite", "Messaggio"},   {"arc.Opzioni", "Prefisso"},
                     {"arc.ComDig", "Numero1"}};
        int mixed = 0;
        for (const auto& t : texts)
            mixed += int(QueryInt(
                std::string("SELECT count(*) FROM ") + t.table + " d WHERE ?1 = 0 AND " +
                    (std::string(t.column) == "Numero1" ? "substr(" + stampOf + ", 1, 20)" : stampOf) +
                    " <> d." + t.column,
                0));
        return mixed;
    }
};
KELM_ON_BOTH_ENGINES(ConcurrencyTest);

TEST_P(ConcurrencyTest, TwoProcessesStoringTwoHundredCustomersEachLeaveFourHundred) {
    constexpr int kEach = 200;
    Sql("DELETE FROM Clienti"); // the tables exist before the two start
    const bool stored = RunInProcesses(2, [this](int process) {
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "P" + std::to_string(process) + "-" + std::to_string(i);
            SetCustomer(name, NewCustomerCode(ws, ui), std::uint8_t(i % 2 ? 21 : 22));
            ResetImage(ws, false);
            Stamp(name);
            if (!StoreTakingFreeCodes(kEach)) {
                std::fprintf(stderr, "%s: %s\n", name.c_str(), LastMessage().c_str());
                return false;
            }
        }
        return true;
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 2 * kEach);
    EXPECT_EQ(QueryInt("SELECT count(DISTINCT Nome) FROM Clienti WHERE ?1 = 0", 0), 2 * kEach);
    EXPECT_EQ(QueryInt("SELECT count(DISTINCT CodiceCliente) FROM Clienti WHERE ?1 = 0", 0), 2 * kEach);
    // Every customer has the rows of its device type, each from its own store.
    EXPECT_EQ(Rows(ArchiveTable::NumTel), kEach * 8 + kEach * 95);
    EXPECT_EQ(Rows(ArchiveTable::Ingresso), kEach * 4 + kEach * 7);
    EXPECT_EQ(Rows(ArchiveTable::Opzioni), 2 * kEach);
    EXPECT_EQ(RowsOfAnotherStore(), 0);
}

// The harder case for "never a mix": both store the same customers over and over, each
// with its own stamp, so every store overwrites one of the other's.
TEST_P(ConcurrencyTest, TwoProcessesOverwritingTheSameCustomersNeverMixTheirRows) {
    constexpr int kCustomers = 20;
    constexpr int kRounds = 5;
    Sql("DELETE FROM Clienti");
    const bool stored = RunInProcesses(2, [this](int process) {
        for (int round = 0; round < kRounds; ++round)
            for (int i = 0; i < kCustomers; ++i) {
                const std::string code = std::to_string(5000 + i);
                SetCustomer("Shared " + std::to_string(i), code, 22);
                ResetImage(ws, false);
                Stamp("P" + std::to_string(process) + " round " + std::to_string(round));
                ui.answers.assign({ButtonYes, ButtonYes, ButtonYes});
                if (!StoreCustomer(ws, ui, "note")) {
                    std::fprintf(stderr, "Shared %d: %s\n", i, LastMessage().c_str());
                    return false;
                }
            }
        return true;
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), kCustomers);
    EXPECT_EQ(Rows(ArchiveTable::NumTel), kCustomers * 95);
    EXPECT_EQ(Rows(ArchiveTable::Eventi), kCustomers * 14);
    EXPECT_EQ(RowsOfAnotherStore(), 0);
}

} // namespace
