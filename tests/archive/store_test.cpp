/*
 * Checks storing a customer into the archive through the shared fixture. SetCustomer fills the
 * workspace's current customer, Store stores it and returns its serial, and Rows and the Query
 * helpers read the tables back. StoreTest is run through KELM_ON_BOTH_ENGINES. The cases cover the
 * detail rows each device variant writes, storing again under one serial, refusals for names and
 * codes held by other rows, and the overwrite question. They also cover serials after a delete,
 * and a failure part-way through the details that must leave the old rows as they were.
 */
#include "archive/archive_dates.h"
#include "archive/customer_master.h"
#include "archive/customer_store.h"
#include "base/texts.h"
#include "tests/archive/archive_fixture.h"

namespace {

class StoreTest : public EngineTest {};
KELM_ON_BOTH_ENGINES(StoreTest);

// Expected row counts per archive table for one value of tipo, the device variant passed to
// SetCustomer.
struct VariantRows {
    std::uint8_t tipo;
    int numTel, messaggi, sms, ingresso, uscite, comDig, eventi, opzioni;
};

TEST_P(StoreTest, NewCustomerAppendsOneRowPerEntryTheVariantUses) {
    // Variant 21 writes 8 NumTel rows and variant 22 writes 95; apart from NumTel, only Ingresso
    // differs (4 against 7).
    const VariantRows variants[] = {
        {21, 8, 8, 9, 4, 5, 1, 14, 1},
        {22, 95, 8, 9, 7, 5, 1, 14, 1},
    };
    // Codes run 0000, then 0001, so the second customer never meets the first one's code and is
    // not refused as CodeInUse.
    int code = 0;
    for (const auto& v : variants) {
        SCOPED_TRACE(int(v.tipo));
        SetCustomer("Customer " + std::to_string(v.tipo), "000" + std::to_string(code++), v.tipo);
        const int serial = Store();
        EXPECT_EQ(Rows(ArchiveTable::Clienti, serial), 1);
        EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), v.numTel);
        EXPECT_EQ(Rows(ArchiveTable::Messaggi, serial), v.messaggi);
        EXPECT_EQ(Rows(ArchiveTable::Sms, serial), v.sms);
        EXPECT_EQ(Rows(ArchiveTable::Ingresso, serial), v.ingresso);
        EXPECT_EQ(Rows(ArchiveTable::Uscite, serial), v.uscite);
        EXPECT_EQ(Rows(ArchiveTable::ComDig, serial), v.comDig);
        EXPECT_EQ(Rows(ArchiveTable::Eventi, serial), v.eventi);
        EXPECT_EQ(Rows(ArchiveTable::Opzioni, serial), v.opzioni);
        // Progress numbers the NumTel rows from 0, so its maximum is one less than the count: 7
        // for variant 21, 94 for variant 22.
        EXPECT_EQ(QueryInt("SELECT max(Progress) FROM arc.NumTel WHERE SerialCli = ?1", serial),
                  v.numTel - 1);
    }
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
}

TEST_P(StoreTest, StoringTwiceLeavesOneSetOfRowsUnderTheSameSerial) {
    SetCustomer("Rossi", "0001");
    const int first = Store();
    ws.Image.NumeriTelefonici[0].Numero = "0123456";
    // The same name stored again reuses the serial and replaces the detail rows rather than adding
    // to them: NumTel stays at 8, not 16.
    const int second = Store();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
    EXPECT_EQ(Rows(ArchiveTable::NumTel), 8);
    EXPECT_EQ(Rows(ArchiveTable::Eventi), 14);
    EXPECT_EQ(Rows(ArchiveTable::Opzioni), 1);
    // The second store asked before overwriting the row of that name.
    EXPECT_EQ(LastMessage(), ws.Text(Texts::AskOverwriteCustomer));
}

TEST_P(StoreTest, StoredRecordCarriesItsSerialAndTheDateOfTheStore) {
    SetCustomer("Rossi", "0001");
    // Serial 0 marks a customer not yet in the archive.
    EXPECT_EQ(ws.CurrentCustomer.SerialCli, 0);
    const auto now = std::chrono::system_clock::now();
    // The note keeps its CR LF: 10 + 2 + 11 characters give the length 23 checked below.
    const int serial = Store("first line\r\nsecond line");
    EXPECT_GT(serial, 0);
    // The archive holds the store's date as an ISO date, while the in-memory record gets the start
    // of that day.
    EXPECT_EQ(QueryText("SELECT DataUltModifica FROM Clienti WHERE SerialCli = ?1", serial), IsoDate(now));
    EXPECT_EQ(ws.CurrentCustomer.DataUltModifica, StartOfDay(now));
    EXPECT_EQ(QueryInt("SELECT length(Note) FROM Clienti WHERE SerialCli = ?1", serial), 23);
}

// What another program's rows or an earlier store make of the next store.
struct Refusal {
    // otherName, otherCode and otherType describe a row put straight into the master table; name,
    // code and tipo are the customer stored after it; messageTail is what must follow the message
    // text, the quoted type that holds the code.
    const char* what;
    const char* otherName;
    const char* otherCode;
    int otherType;
    const char* name;
    const char* code;
    int tipo;
    StoreOutcome outcome;
    int messageText;
    const char* messageTail;
};

TEST_P(StoreTest, RefusalsStoreNothingAndSayWhy) {
    const Refusal cases[] = {
        {"name held by another device type, whatever the code", "Bianchi", "0100", 5, "Bianchi", "0200", 21,
         StoreOutcome::NameOfOtherType, Texts::NameUsedByOtherType, ""},
        {"name held by the other variant", "Bianchi", "0100", 22, "Bianchi", "0100", 21,
         StoreOutcome::NameOfOtherType, Texts::NameUsedByOtherType, ""},
        {"letter case does not make another name", "BIANCHI", "0100", 5, "bianchi", "0200", 21,
         StoreOutcome::NameOfOtherType, Texts::NameUsedByOtherType, ""},
        {"code held by another device type", "Verdi", "0100", 5, "Bianchi", "0100", 21,
         StoreOutcome::CodeInUse, Texts::CodeInUse, " \"QYX 100\""},
        {"code held by a customer of this program", "Verdi", "0100", 22, "Bianchi", "0100", 21,
         StoreOutcome::CodeInUse, Texts::CodeInUse, " \"KELM-I\""},
        {"same name, code held by another row", "Bianchi", "0100", 21, "Bianchi", "0300", 21,
         StoreOutcome::CodeInUse, Texts::CodeInUse, " \"KELM-A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty archive, so rows left by the previous case cannot cause
        // its refusal.
        UseFreshArchive();
        ui.messages.clear();
        InsertMasterRow(c.otherName, c.otherCode, c.otherType);
        // Here Bianchi's own row holds 0100 and Neri holds 0300, so the name matches but the new
        // code belongs to another row.
        if (std::string(c.what).starts_with("same name"))
            InsertMasterRow("Neri", "0300", 21);
        SetCustomer(c.name, c.code, std::uint8_t(c.tipo));
        const int rowsBefore = Rows(ArchiveTable::Clienti);
        // StoreCustomerMaster and StoreCustomer are both refused and each says why, which gives
        // the two messages counted below.
        EXPECT_EQ(StoreCustomerMaster(ws, ui, ws.CurrentCustomer, ""), c.outcome);
        EXPECT_FALSE(StoreCustomer(ws, ui, ""));
        EXPECT_EQ(Rows(ArchiveTable::Clienti), rowsBefore);
        EXPECT_EQ(Rows(ArchiveTable::NumTel), 0);
        EXPECT_EQ(ws.CurrentCustomer.SerialCli, 0);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(LastMessage(), ws.Text(c.messageText) + c.messageTail);
        // A code clash is an error; a name held by another type is only a warning.
        EXPECT_EQ(ui.messages.back().kind,
                  c.outcome == StoreOutcome::CodeInUse ? MessageKind::Error : MessageKind::Warning);
    }
}

TEST_P(StoreTest, ACustomerWhoseDeviceTypeChangedCannotBeStoredUnderItsName) {
    SetCustomer("Rossi", "0001", 21);
    Store();
    // The stored Rossi row is of type 21, so the same name as type 22 counts as another type's
    // name.
    ws.CurrentCustomer.TipoCentrale = 22;
    EXPECT_EQ(StoreCustomerMaster(ws, ui, ws.CurrentCustomer, ""), StoreOutcome::NameOfOtherType);
}

TEST_P(StoreTest, RenamingAStoredCustomerWhileKeepingItsCodeIsRefused) {
    SetCustomer("Rossi", "0001");
    Store();
    // Code 0001 still belongs to the row named Rossi, so the new name cannot take it.
    ws.CurrentCustomer.Nome = "Rossi Mario";
    EXPECT_EQ(StoreCustomerMaster(ws, ui, ws.CurrentCustomer, ""), StoreOutcome::CodeInUse);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
}

TEST_P(StoreTest, AnsweringNoToOverwritingStoresNothing) {
    SetCustomer("Rossi", "0001");
    const int serial = Store("old note");
    ws.CurrentCustomer.Comune = "Milano";
    // The queued No answers the overwrite question; the row keeps its old note and its empty
    // Comune.
    ui.answers.push_back(ButtonNo);
    EXPECT_EQ(StoreCustomerMaster(ws, ui, ws.CurrentCustomer, "new note"), StoreOutcome::OverwriteDeclined);
    EXPECT_EQ(ui.messages.back().buttons, unsigned(ButtonYes | ButtonNo));
    EXPECT_EQ(QueryInt("SELECT Note = 'old note' AND Comune = '' FROM Clienti WHERE SerialCli = ?1", serial),
              1);
}

TEST_P(StoreTest, ANewCustomerGivenAStoredNameOverwritesThatRowAfterYes) {
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    // ROSSI matches the stored Rossi whatever the letter case, so the existing serial is reused
    // and the row's name becomes ROSSI.
    SetCustomer("ROSSI", "0001");
    ws.CurrentCustomer.Comune = "Milano";
    EXPECT_EQ(Store(), serial);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
    EXPECT_EQ(
        QueryInt("SELECT Nome = 'ROSSI' AND Comune = 'Milano' FROM Clienti WHERE SerialCli = ?1", serial), 1);
}

TEST_P(StoreTest, SerialsOfDeletedCustomersAreNeverHandedOutAgain) {
    SetCustomer("Rossi", "0001");
    const int first = Store();
    ASSERT_TRUE(DeleteCustomer(ws, ui, first));
    SetCustomer("Bianchi", "0002");
    // The new serial is above the deleted one rather than equal to it.
    EXPECT_GT(Store(), first);
}

TEST_P(StoreTest, AFailureInTheMiddleOfTheDetailsLeavesTheOldCustomerWhole) {
    SetCustomer("Rossi", "0001");
    ws.Image.NumeriTelefonici[0].Numero = "111";
    const int serial = Store("old");
    ws.Image.NumeriTelefonici[0].Numero = "222";
    ws.CurrentCustomer.Comune = "Milano";
    ui.answers.push_back(ButtonYes);
    // The callback gets the count of detail rows written, and throwing at 30 breaks off the store
    // part-way through the details after the overwrite was answered Yes.
    const bool stored = StoreCustomer(ws, ui, "new", [](int rows) {
        if (rows == 30)
            throw ArchiveError("disk full");
    });
    EXPECT_FALSE(stored);
    // The exception's text is shown as the message, while the old note, Comune, first number and
    // row counts all survive.
    EXPECT_EQ(LastMessage(), "disk full");
    EXPECT_EQ(QueryInt("SELECT Note = 'old' AND Comune = '' FROM Clienti WHERE SerialCli = ?1", serial), 1);
    EXPECT_EQ(QueryInt("SELECT Numero = '111' FROM arc.NumTel WHERE SerialCli = ?1 AND Progress = 0", serial),
              1);
    EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), 8);
    EXPECT_EQ(Rows(ArchiveTable::Opzioni, serial), 1);
}

} // namespace
