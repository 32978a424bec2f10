#include "archive/archive_session.h"
#include "archive/customer_list.h"
#include "archive/customer_reset.h"
#include "common/files.h"
#include "tests/archive/archive_fixture.h"

namespace {

class ListTest : public EngineTest {};
KELM_ON_BOTH_ENGINES(ListTest);

std::vector<std::string> Names(const CustomerList& list) {
    std::vector<std::string> names;
    for (const auto& item : list.Items)
        names.push_back(item.Nome);
    return names;
}

TEST_P(ListTest, ListsOnlyThisProgramsCustomersInTheChosenOrder) {
    const int verdi = InsertMasterRow("verdi", "0003", 21);
    const int bianchi = InsertMasterRow("Bianchi", "0009", 22);
    InsertMasterRow("Alfa", "0001", 5);
    InsertMasterRow("Beta", "0002", 0);
    const int rossi = InsertMasterRow("Rossi", "0005", 21);

    const CustomerList byName = ListCustomers(ws, ui, CustomerOrder::Nome);
    EXPECT_EQ(Names(byName), (std::vector<std::string>{"Bianchi", "Rossi", "verdi"}));
    EXPECT_EQ(byName.SerialAt(0), bianchi);
    EXPECT_EQ(byName.SerialAt(2), verdi);
    EXPECT_EQ(byName.SerialAt(3), -1);
    EXPECT_EQ(byName.SerialAt(-1), -1);
    EXPECT_EQ(byName.Serials.size(), std::size_t(kCustomerListLimit + 1));
    EXPECT_EQ(byName.Hint(1), "Rossi\r:Town\r:1.00");
    EXPECT_EQ(byName.Hint(3), "");
    EXPECT_EQ(byName.Items.at(1).CodiceCliente, "0005");

    const CustomerList byCode = ListCustomers(ws, ui, CustomerOrder::CodiceCliente);
    EXPECT_EQ(Names(byCode), (std::vector<std::string>{"verdi", "Rossi", "Bianchi"}));
    EXPECT_EQ(byCode.SerialAt(1), rossi);
    EXPECT_TRUE(ui.messages.empty());
}

// A server's tables are made when the program starts; the data folder's files may simply not be there yet.
TEST_F(ArchiveTest, AMissingMasterFileGivesAnEmptyListAndCreatesNothing) {
    const CustomerList list = ListCustomers(ws, ui, CustomerOrder::Nome);
    EXPECT_TRUE(list.Items.empty());
    EXPECT_EQ(list.SerialAt(0), -1);
    EXPECT_FALSE(FileExists(MasterFilePath(ArchiveLocationOf(ws))));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(ListTest, PastThirtyTwoThousandCustomersTheListStopsWithOneMessage) {
    {
        auto session = Session();
        ArchiveTransaction t = session->BeginWrite();
        Statement insert = session->Db().Prepare(
            Dialect("INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) VALUES (?1, '', ?2)"));
        for (int i = 0; i <= kCustomerListLimit; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "N%05d", i);
            insert.BindAnsi(1, name).BindInt(2, i % 2 ? 21 : 22).Run();
        }
        insert.BindAnsi(1, "A").BindInt(2, 7).Run(); // first by name, but another program's
        t.Commit();
    }
    const CustomerList list = ListCustomers(ws, ui, CustomerOrder::Nome);
    ASSERT_EQ(list.Items.size(), std::size_t(kCustomerListLimit));
    EXPECT_EQ(list.Items.front().Nome, "N00000");
    EXPECT_EQ(list.Items.back().Nome, "N31999");
    EXPECT_NE(list.SerialAt(kCustomerListLimit - 1), -1);
    EXPECT_EQ(list.SerialAt(kCustomerListLimit), -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(LastMessage(), "Customer counter exceed maximum allowed (32000)");
}

TEST_P(ListTest, TheCodeGeneratorOffersTheFirstCodeNoRowHolds) {
    EXPECT_EQ(NewCustomerCode(ws, ui), "0000");
    for (const char* code : {"0000", "0001", "0002", "0003", "0004", "0006", "12", "000A"})
        InsertMasterRow(std::string("Name ") + code, code, 21);
    EXPECT_EQ(NewCustomerCode(ws, ui), "0005");
    // Another program's customer blocks its code too.
    InsertMasterRow("Other", "0005", 3);
    EXPECT_EQ(NewCustomerCode(ws, ui), "0007");
    EXPECT_EQ(ui.maxBusyDepth, 1);
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(ListTest, WithEveryCodeTakenTheGeneratorOffersNothing) {
    Sql("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) "
        "SELECT 'C' || i, substr('000' || i, length('000' || i) - 3), 21 "
        "FROM n");
    EXPECT_EQ(NewCustomerCode(ws, ui), "");
    Sql("DELETE FROM Clienti WHERE CodiceCliente = '9999'");
    EXPECT_EQ(NewCustomerCode(ws, ui), "9999");
}

TEST_P(ListTest, ResettingTheCustomerKeepsDeviceTypeAndFirmwareAndFindsAFreeCode) {
    InsertMasterRow("Rossi", "0000", 21);
    ws.CurrentCustomer.SerialCli = 12;
    ws.CurrentCustomer.Nome = "Rossi";
    ws.CurrentCustomer.DescrImpianto = "Villa";
    ws.CurrentCustomer.HasNote = true;
    ws.CurrentCustomer.TipoCentrale = 22;
    ws.CurrentCustomer.Rel_firmware = "1.00";
    const auto before = std::chrono::system_clock::now();
    ResetCustomerRecord(ws, ui);
    const CustomerRecord& c = ws.CurrentCustomer;
    EXPECT_EQ(c.SerialCli, 0);
    EXPECT_EQ(c.Nome, "");
    EXPECT_EQ(c.DescrImpianto, "");
    EXPECT_FALSE(c.HasNote);
    EXPECT_EQ(c.CodiceCliente, "0001");
    EXPECT_EQ(c.TipoCentrale, 22);
    EXPECT_EQ(c.Rel_firmware, "1.00");
    EXPECT_GE(c.DataUltModifica, before);
}

TEST_P(ListTest, TheNoteIsReadOnlyForAStoredCustomer) {
    SetCustomer("Rossi", "0001");
    EXPECT_EQ(LoadCustomerNote(ws, ui), std::nullopt);
    Store("riga 1\r\nriga 2");
    EXPECT_EQ(LoadCustomerNote(ws, ui), std::optional<std::string>("riga 1\r\nriga 2"));
}

} // namespace

namespace {

TEST(TypeAhead, SelectsTheNextItemStartingWithTheCharacterAndWrapsRound) {
    const std::vector<std::string> captions{"Rossi", "bianchi", "Bruni", "Rizzo", "", "Verdi"};
    struct Case {
        int selected;
        char c;
        int expected;
    };
    const Case cases[] = {
        {0, 'R', 3}, {3, 'r', 0},  {0, 'B', 1},   {1, 'b', 2},  {2, 'B', 1},
        {5, 'V', 5}, {0, 'X', -1}, {-1, 'R', -1}, {6, 'R', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextItemStartingWith(captions, c.selected, c.c), c.expected) << c.selected << ' ' << c.c;
    EXPECT_EQ(NextItemStartingWith({}, 0, 'R'), -1);
}

} // namespace
