#include "tests/archive/archive_fixture.h"

#include "archive/archive_session.h"
#include "archive/customer_store.h"
#include "base/paths.h"
#include "common/files.h"
#include "config/image.h"

ArchiveTest::ArchiveTest() {
    ws.Paths = DerivePaths(dir.path(), kDefaultDataPath, '/');
    ws.Language.AssignText(ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    ws.Brand.DeviceTypeNames = DefaultDeviceTypeNames();
    ws.CurrentCustomer.TipoCentrale = 21;
    ws.CurrentCustomer.Rel_firmware = "1.00";
    ResetImage(ws, false);
}

void ArchiveTest::SetCustomer(const std::string& name, const std::string& code, std::uint8_t tipo) {
    BlankCustomerParticulars(ws.CurrentCustomer, std::chrono::system_clock::now());
    ws.CurrentCustomer.Nome = name;
    ws.CurrentCustomer.CodiceCliente = code;
    ws.CurrentCustomer.TipoCentrale = tipo;
}

int ArchiveTest::Store(const std::string& note) {
    ui.answers.push_back(ButtonYes);
    const bool stored = StoreCustomer(ws, ui, note);
    ui.answers.clear();
    EXPECT_TRUE(stored) << LastMessage();
    return ws.CurrentCustomer.SerialCli;
}

int ArchiveTest::InsertMasterRow(const std::string& name, const std::string& code, int tipo) {
    ArchiveSession session(ws.Paths);
    SqliteStatement insert(session.Db().Handle(),
                           "INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale, Comune, Rel_firmware) "
                           "VALUES (?1, ?2, ?3, 'Town', '1.00')");
    insert.BindAnsi(1, name).BindAnsi(2, code).BindInt(3, tipo).Run();
    return int(session.Db().LastInsertRowId());
}

void ArchiveTest::Sql(const char* sql) {
    ArchiveSession session(ws.Paths);
    session.Db().Exec(sql);
}

int ArchiveTest::Rows(ArchiveTable table, int serial) {
    static const char* const kCountAll[] = {
        "SELECT count(*) FROM main.Clienti WHERE ?1 < 0", "SELECT count(*) FROM arc.NumTel WHERE ?1 < 0",
        "SELECT count(*) FROM arc.Messaggi WHERE ?1 < 0", "SELECT count(*) FROM arc.Ingresso WHERE ?1 < 0",
        "SELECT count(*) FROM arc.Uscite WHERE ?1 < 0",   "SELECT count(*) FROM arc.Eventi WHERE ?1 < 0",
        "SELECT count(*) FROM arc.ComDig WHERE ?1 < 0",   "SELECT count(*) FROM arc.Opzioni WHERE ?1 < 0",
        "SELECT count(*) FROM arc.Sms WHERE ?1 < 0",
    };
    static const char* const kCountSerial[] = {
        "SELECT count(*) FROM main.Clienti WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.NumTel WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Messaggi WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Ingresso WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Uscite WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Eventi WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.ComDig WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Opzioni WHERE SerialCli = ?1",
        "SELECT count(*) FROM arc.Sms WHERE SerialCli = ?1",
    };
    const auto i = std::size_t(table);
    return int(QueryInt(serial < 0 ? kCountAll[i] : kCountSerial[i], serial));
}

std::int64_t ArchiveTest::QueryInt(const char* sql, int serial) {
    ArchiveSession session(ws.Paths);
    SqliteStatement query(session.Db().Handle(), sql);
    query.BindInt(1, serial);
    return query.Step() ? query.Int(0) : -1;
}

std::string ArchiveTest::LastMessage() const {
    return ui.messages.empty() ? "" : ui.messages.back().text;
}
