/*
 * Round-trip tests on both engines: a customer set up with SetCustomer and written with Store is
 * read back with LoadCustomer or LoadCustomerMaster and compared with copies taken before. Some
 * tests change the tables directly with Sql between the store and the load, to check how a load
 * copes with missing, extra or overlong rows. Others read single columns with QueryInt to check
 * how a value is laid out in the tables. Most tests end by checking that nothing was reported to
 * ui.
 */
#include "archive/customer_master.h"
#include "archive/customer_store.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

namespace {

class LoadTest : public EngineTest {};
KELM_ON_BOTH_ENGINES(LoadTest);

// Changes a field of every group away from its default.
void EditEveryGroup(Tag_GlobalBuffer& image) {
    image.NumeriTelefonici[7] = {"Caserma", "112", 1, 0x05};
    image.Messaggi[2].Descrizione = "Allarme";
    image.SmsS[4].Descrizione = "Furto in corso";
    image.Ingressi[3].Polarita = 0;
    image.Ingressi[3].MaskTel = 0xA5;
    image.Ingressi[3].SMSAttiv = "attivo";
    image.Ingressi[3].ServKELM_I_2 = 1;
    image.Uscite[2] = {0, 1, 0, 1, 0, 0, 0, 1, 1, "LUCE", 9, 1, 200, 3};
    image.ComDig.Numero3 = "0298765";
    image.ComDig.SegDataPrimo = 45123.25;
    image.ComDig.SegOraPrimo = 45123.75;
    // The high and low halves differ (0x5678 and 0x1234), so a swap of the two stored columns
    // would show in the round trip.
    image.ComDig.SegIntervallo = 0x56781234;
    image.ComDig.Eventi[13] = {FixedText<4>("1234"), FixedText<1>("9"), FixedText<2>("77"), 1};
    image.Opzioni.Prefisso = "0039";
    image.Opzioni.CifreRim = 7;
    image.Opzioni.NtelChiamataADT = "3331234567";
    image.Opzioni.SMSIntervallo = 0x00010002;
    image.Opzioni.ControlloCreditoAttivo = 1;
    image.Opzioni.ControlloCredito = 42;
    image.Opzioni.Priorita = 1;
}

TEST_P(LoadTest, AStoredCustomerLoadsBackAsItWasStored) {
    // The accented letter is given as the single byte 0xE0. The query at the end finds the UTF-8
    // text in the table, so the store converts it and the load must convert it back for the
    // comparison on Nome to pass.
    SetCustomer("Citt\xE0 Alta", "0042");
    ws.CurrentCustomer.Comune = "Bergamo";
    ws.CurrentCustomer.Rel_firmware = "1.12";
    EditEveryGroup(ws.Image);
    // The copy is taken before Store, so any change the store makes to ws.Image also fails the
    // comparison.
    const Tag_GlobalBuffer stored = ws.Image;
    const int serial = Store("nota");

    // The record, the image and the function count are all cleared, so every value checked below
    // can only have come from LoadCustomer.
    ws.CurrentCustomer = CustomerRecord{};
    ResetImage(ws, false);
    ws.AssignedFunctionCount = 0;
    ASSERT_TRUE(LoadCustomer(ws, ui, serial));
    EXPECT_EQ(ws.Image, stored);
    EXPECT_EQ(ws.CurrentCustomer.SerialCli, serial);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Citt\xE0 Alta");
    EXPECT_EQ(ws.CurrentCustomer.Comune, "Bergamo");
    EXPECT_EQ(ws.CurrentCustomer.CodiceCliente, "0042");
    EXPECT_EQ(ws.CurrentCustomer.Rel_firmware, "1.12");
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, 21);
    // Store was given the text "nota", so the loaded record must report a note.
    EXPECT_TRUE(ws.CurrentCustomer.HasNote);
    // The count must be computed again from the loaded image and must match the count for the
    // stored image.
    EXPECT_EQ(ws.AssignedFunctionCount, CountAssignedFunctions(stored));
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
    // Other tools read the tables: texts are UTF-8 there.
    EXPECT_EQ(QueryInt("SELECT Nome = 'Città Alta' FROM Clienti WHERE SerialCli = ?1", serial), 1);
}

// Each 32-bit period goes into two integer columns: suffix 1 holds the low 16 bits and suffix 2
// the high ones, so 0x56781234 becomes 0x1234 and 0x5678. 0xFFFF0001 checks that the high half
// comes back as 65535 and not as a negative number.
TEST_P(LoadTest, PeriodsAreSplitIntoTheirLowAndHighSixteenBits) {
    SetCustomer("Rossi", "0001", 22);
    ws.Image.ComDig.SegIntervallo = 0x56781234;
    ws.Image.Opzioni.SMSIntervallo = 0xFFFF0001;
    const int serial = Store();
    EXPECT_EQ(QueryInt("SELECT SegIntervallo1 FROM arc.ComDig WHERE SerialCli = ?1", serial), 0x1234);
    EXPECT_EQ(QueryInt("SELECT SegIntervallo2 FROM arc.ComDig WHERE SerialCli = ?1", serial), 0x5678);
    EXPECT_EQ(QueryInt("SELECT SMSIntervallo1 FROM arc.Opzioni WHERE SerialCli = ?1", serial), 0x0001);
    EXPECT_EQ(QueryInt("SELECT SMSIntervallo2 FROM arc.Opzioni WHERE SerialCli = ?1", serial), 0xFFFF);
}

TEST_P(LoadTest, CreditCheckColumnHoldsTheValueOnlyWhileTheCheckIsOn) {
    struct Case {
        std::uint8_t active, value;
        int column;
        std::uint8_t loadedActive, loadedValue;
    };
    // Each case lists the active flag and value stored, the expected column, and the loaded flag
    // and value. While the check is on, the value passes through: {1, 42} gives 42. While it is
    // off, the column holds 0 and the load gives flag 0 with value 1: {0, 42} loses its 42.
    const Case cases[] = {{1, 42, 42, 1, 42}, {0, 42, 0, 0, 1}, {0, 1, 0, 0, 1}, {1, 1, 1, 1, 1}};
    SetCustomer("Rossi", "0001", 22);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.value));
        ws.Image.Opzioni.ControlloCreditoAttivo = c.active;
        ws.Image.Opzioni.ControlloCredito = c.value;
        const int serial = Store();
        EXPECT_EQ(QueryInt("SELECT ControlloCredito FROM arc.Opzioni WHERE SerialCli = ?1", serial),
                  c.column);
        // Both fields are set to 7 before the load, so the expected values cannot be leftovers
        // from the store.
        ws.Image.Opzioni.ControlloCreditoAttivo = 7;
        ws.Image.Opzioni.ControlloCredito = 7;
        ASSERT_TRUE(LoadCustomer(ws, ui, serial));
        EXPECT_EQ(ws.Image.Opzioni.ControlloCreditoAttivo, c.loadedActive);
        EXPECT_EQ(ws.Image.Opzioni.ControlloCredito, c.loadedValue);
    }
}

// Only one customer is stored, so serial + 1 names no row. Both loaders must fail and leave the
// image, the record and ui untouched.
TEST_P(LoadTest, LoadingAMissingSerialChangesNothing) {
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    EditEveryGroup(ws.Image);
    const Tag_GlobalBuffer image = ws.Image;
    const CustomerRecord customer = ws.CurrentCustomer;
    EXPECT_FALSE(LoadCustomer(ws, ui, serial + 1));
    EXPECT_FALSE(LoadCustomerMaster(ws, ui, serial + 1));
    EXPECT_EQ(ws.Image, image);
    EXPECT_EQ(ws.CurrentCustomer.Nome, customer.Nome);
    EXPECT_EQ(ws.CurrentCustomer.SerialCli, customer.SerialCli);
    EXPECT_TRUE(ui.messages.empty());
}

// After every ComDig row is deleted, the load still succeeds. Numero1 keeps the reset value
// (empty), while the event row for index 5 still comes back from Eventi.
TEST_P(LoadTest, EventsLoadEvenWithoutTheirComDigRow) {
    SetCustomer("Rossi", "0001", 22);
    ws.Image.ComDig.Numero1 = "0212345";
    ws.Image.ComDig.Eventi[5].CodiceUtente = "4321";
    const int serial = Store();
    Sql("DELETE FROM arc.ComDig");
    ResetImage(ws, false);
    ASSERT_TRUE(LoadCustomer(ws, ui, serial));
    EXPECT_EQ(ws.Image.ComDig.Numero1, "");
    EXPECT_EQ(ws.Image.ComDig.Eventi[5].CodiceUtente, "4321");
}

TEST_P(LoadTest, RowsOutsideAGroupAreSkippedAndMissingRowsKeepTheirDefaults) {
    SetCustomer("Rossi", "0001");
    const int serial = Store();
    // The output with Progress 4 loses its row, phone rows are added at Progress 120 and -1, and a
    // message row is added at 8, all outside their arrays. Every output also has FP and FG
    // cleared.
    Sql("DELETE FROM arc.Uscite WHERE Progress = 4;"
        "INSERT INTO arc.NumTel (SerialCli, Progress, Numero) SELECT SerialCli, 120, 'lost' FROM Clienti;"
        "INSERT INTO arc.NumTel (SerialCli, Progress, Numero) SELECT SerialCli, -1, 'lost' FROM Clienti;"
        "INSERT INTO arc.Messaggi (SerialCli, Progress, Descrizione) SELECT SerialCli, 8, 'lost' FROM "
        "Clienti;"
        "UPDATE arc.Uscite SET FP = FALSE, FG = FALSE");
    ResetImage(ws, false);
    const Tag_GlobalBuffer defaults = ws.Image;
    ASSERT_TRUE(LoadCustomer(ws, ui, serial));
    // The added rows lie outside the arrays and are dropped, so these groups must match the reset
    // defaults exactly.
    EXPECT_EQ(ws.Image.NumeriTelefonici, defaults.NumeriTelefonici);
    EXPECT_EQ(ws.Image.Messaggi, defaults.Messaggi);
    // Output 5 has no row and keeps CO and CI; outputs 1 and 2 lost FP and FG.
    EXPECT_EQ(ws.Image.Uscite[4], defaults.Uscite[4]);
    EXPECT_EQ(ws.AssignedFunctionCount, 5);
    EXPECT_TRUE(ui.messages.empty()) << LastMessage();
}

// The server keeps texts within their declared lengths; SQLite lets another program write longer ones.
TEST_F(ArchiveTest, MasterFieldsWrittenLongerByAnotherProgramAreCutToTheirCapacity) {
    // The name is 40 characters and the code 6, both longer than the record's fields. The load
    // cuts Nome to 35, CodiceCliente to 4 ("1234") and Rel_firmware from 20 to 16 characters,
    // while TipoCentrale 22 passes unchanged.
    const int serial = InsertMasterRow(std::string(40, 'N'), "123456", 21);
    Sql("UPDATE Clienti SET Rel_firmware = '12345678901234567890', TipoCentrale = 22");
    ASSERT_TRUE(LoadCustomerMaster(ws, ui, serial));
    EXPECT_EQ(ws.CurrentCustomer.Nome, std::string(35, 'N'));
    EXPECT_EQ(ws.CurrentCustomer.CodiceCliente, "1234");
    EXPECT_EQ(ws.CurrentCustomer.Rel_firmware, "1234567890123456");
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, 22);
    EXPECT_FALSE(ws.CurrentCustomer.HasNote);
}

// Two customers are stored so the delete can be checked both ways: every table in ArchiveTables
// must lose all of rossi's rows and keep bianchi's. A load of rossi afterwards must fail without a
// message.
TEST_P(LoadTest, DeletingRemovesTheCustomerFromAllNineTablesAndNoOneElse) {
    SetCustomer("Rossi", "0001", 22);
    const int rossi = Store();
    SetCustomer("Bianchi", "0002", 21);
    const int bianchi = Store();
    ASSERT_TRUE(DeleteCustomer(ws, ui, rossi));
    for (const auto& tableDef : ArchiveTables()) {
        SCOPED_TRACE(tableDef.Name);
        EXPECT_EQ(Rows(tableDef.Table, rossi), 0);
        EXPECT_GT(Rows(tableDef.Table, bianchi), 0);
    }
    EXPECT_FALSE(LoadCustomer(ws, ui, rossi));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
