// The archive's row reader: whatever another program, a damaged file or a hand-edited
// table puts into the nine tables (any type in any column, rows out of place, several rows
// where one belongs), reading a customer must neither crash nor hand out an image outside
// its ranges, and what it hands out must read back from its JSON (export, then import).
//
// The input is a list of rows: a table, a serial (mostly the one read), a Progress, and a
// value per column (NULL, an integer, a real or bytes as text), written into an archive in
// memory with SQLite's own typing.
#include "archive/archive_sql.h"
#include "archive/customer_details.h"
#include "archive/customer_master.h"
#include "archive/customer_version.h"
#include "archive/schema_migration.h"
#include "archive/sqlite_db.h"
#include "base/ui_seam.h"
#include "config/customer_json.h"
#include "config/image_json.h"
#include "fuzz/fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kSerial = 7;
// What an import refuses that a table may hold: a quote or a line break in a number.
constexpr const char* kNumberRule = "a number or code cannot hold";

class SilentUi : public Ui {
public:
    MessageButton ShowMessageText(const std::string&, MessageKind, unsigned) override { return ButtonOk; }
    void ShowProgress(ProgressKind, int) override {}
    void SetProgressRange(int, const std::string&) override {}
    void HideProgress() override {}
    void SetBusy(bool) override {}
    bool Busy() const override { return false; }
    void Pump() override {}
    std::optional<std::string> AskPin() override { return std::nullopt; }
};

// One archive in memory for the whole run, its tables made once; each input's rows are
// rolled back after it.
struct MemoryArchive {
    SqliteDb Db{":memory:"};
    std::vector<Statement> Inserts;

    MemoryArchive() {
        Db.Exec("ATTACH DATABASE ':memory:' AS arc");
        MigrateArchive(Db);
        for (const auto& table : ArchiveTables())
            Inserts.push_back(Db.Prepare(InsertAllColumnsSql(Db.Sql(), table.Table)));
    }
};

void BindFuzzed(Statement& insert, int index, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        insert.BindNull(index);
        break;
    case 1:
        insert.BindInt(index, in.ConsumeIntegralInRange<std::int64_t>(-3, 300));
        break;
    case 2:
        insert.BindInt(index, in.ConsumeIntegral<std::int64_t>());
        break;
    case 3:
        insert.BindDouble(index, in.ConsumeFloatingPoint<double>());
        break;
    default:
        // Bytes as they come: not always UTF-8, not always short.
        insert.BindUtf8(index, in.ConsumeRandomLengthString(160));
        break;
    }
}

void WriteRows(MemoryArchive& archive, FuzzedDataProvider& in) {
    const int rows = in.ConsumeIntegralInRange<int>(0, 48);
    for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
        const std::size_t t = in.ConsumeIntegralInRange<std::size_t>(0, kArchiveTableCount - 1);
        const auto& table = ArchiveTables()[t];
        Statement& insert = archive.Inserts[t];
        insert.BindInt(1, in.ConsumeBool() ? kSerial : in.ConsumeIntegralInRange<int>(0, 9));
        for (int c = 1; c < int(table.Columns.size()); ++c) {
            if (std::string_view(table.Columns[std::size_t(c)].Name) == "Progress")
                insert.BindInt(c + 1, in.ConsumeIntegralInRange<int>(-2, 101));
            else
                BindFuzzed(insert, c + 1, in);
        }
        try {
            insert.Run();
        } catch (const ArchiveError&) {
            // A second row of one Progress, a serial taken twice: the tables refuse it.
            insert.Reset();
        }
    }
}

void Read(SqliteDb& db) {
    SilentUi ui;
    CustomerRecord customer;
    try {
        ReadMasterRow(db, kSerial, customer);
    } catch (const ArchiveError&) {
        return; // a master row out of range is refused whole
    }
    Tag_GlobalBuffer image = FuzzBaseImage();
    const int functions = ReadDetailRows(db, ui, kSerial, image);
    CheckImageInvariants(image);
    if (functions != CountAssignedFunctions(image))
        __builtin_trap();
    CustomerVersion(db, kSerial);

    // What was read goes out as JSON and comes back alike.
    Tag_GlobalBuffer again;
    const std::string error = ImageFromJson(ImageToJson(image), again);
    if (!error.empty()) {
        if (error.find(kNumberRule) == std::string::npos)
            __builtin_trap();
    } else if (ImageToJson(again) != ImageToJson(image)) {
        __builtin_trap();
    }
    CustomerRecord back;
    const std::string customerError = CustomerFromJson(CustomerToJson(customer), back);
    if (!customerError.empty() && customerError.find(kNumberRule) == std::string::npos)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryArchive archive;
    FuzzedDataProvider in(data, size);
    archive.Db.Exec("BEGIN");
    WriteRows(archive, in);
    Read(archive.Db);
    archive.Db.Exec("ROLLBACK");
    return 0;
}
