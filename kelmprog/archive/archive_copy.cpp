/*
 * Copies every customer from one archive into another inside a single write transaction. The
 * source masters are read in serial order first. A Copier then inserts each master under a
 * savepoint, together with its detail rows when its device type is one of the two handled ones. A
 * customer whose name or code is already held in the target, or whose insert is refused, is
 * recorded in the report and skipped while the rest go on. Copying into a non-empty target needs
 * merge.
 */
#include "archive/archive_copy.h"

#include "archive/archive_session.h"
#include "archive/archive_sql.h"
#include "base/customer_record.h"
#include "base/ui_seam.h"
#include "common/cp1252.h"

#include <optional>

namespace {

// One value of a row, kept as its kind wants it.
struct Value {
    // Starts as null; ReadRow sets only the member that matches the column's kind.
    bool Null = true;
    std::int64_t Int = 0;
    double Real = 0;
    std::string Text; // UTF-8, as the tables hold it
};
using Row = std::vector<Value>;

// Statement columns are read by position, so the query must list columns in the same order as
// columns.
Row ReadRow(const Statement& s, std::span<const ColumnSpec> columns) {
    Row row(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Value& v = row[c];
        const int column = int(c);
        v.Null = s.IsNull(column);
        if (v.Null)
            continue;
        switch (columns[c].Kind) {
        case ColumnKind::Serial:
        case ColumnKind::Integer:
        case ColumnKind::Logical:
            v.Int = s.Int(column);
            break;
        case ColumnKind::Real:
            v.Real = s.Double(column);
            break;
        case ColumnKind::Text:
        case ColumnKind::Date:
            v.Text = std::string(s.Utf8(column));
            break;
        }
    }
    return row;
}

// Binds a row to an insert of every column; the first (SerialCli) is given apart.
void BindRow(Statement& s, std::span<const ColumnSpec> columns, const Row& row, int serial) {
    // SQL parameters are 1-based, so column c binds at c+1. The row's own column 0 is replaced by
    // the target serial.
    s.BindInt(1, serial);
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const Value& v = row[c];
        const int index = int(c) + 1;
        if (v.Null) {
            s.BindNull(index);
            continue;
        }
        switch (columns[c].Kind) {
        case ColumnKind::Serial:
        case ColumnKind::Integer:
            s.BindInt(index, v.Int);
            break;
        case ColumnKind::Logical:
            // Any non-zero logical value is stored as exactly 1.
            s.BindInt(index, v.Int != 0);
            break;
        case ColumnKind::Real:
            s.BindDouble(index, v.Real);
            break;
        case ColumnKind::Text:
        case ColumnKind::Date:
            s.BindUtf8(index, v.Text);
            break;
        }
    }
}

std::string AllRowsSql(const ArchiveSql& sql, ArchiveTable table) {
    std::string columns;
    for (const auto& c : TableSpec(table).Columns)
        columns += (columns.empty() ? "" : ", ") + std::string(c.Name);
    // Ordering by SerialCli makes customers copy in serial order, which decides who keeps a
    // contested serial.
    return "SELECT " + columns + " FROM " + TableName(sql, table) + " ORDER BY SerialCli";
}

// Positions of code, name and device type within the Clienti row that ReadRow builds.
constexpr std::size_t kCodeColumn = 1;
constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kTypeColumn = 7;

// The serial of the first target row holding the value (names and codes as the store
// compares them); nothing for an empty value, which names no one.
std::optional<int> Holder(ArchiveDb& db, const char* sql, const std::string& utf8) {
    if (utf8.empty())
        return std::nullopt;
    Statement find = db.Prepare(sql);
    find.BindUtf8(1, utf8);
    // No row means no target customer holds the value.
    if (!find.Step())
        return std::nullopt;
    return int(find.Int(0));
}

class Copier {
public:
    Copier(ArchiveDb& source, ArchiveDb& target) : m_source(source), m_target(target) {}

    // The reason the customer was refused, or nothing when it was copied.
    std::optional<std::string> Copy(const Row& master, ArchiveCopyReport& report) {
        // The name is checked before the code, so a customer clashing on both reports only the
        // name.
        if (const auto holder = Holder(m_target, m_target.Sql().FindByName, master[kNameColumn].Text))
            return "its name is held by the customer " + std::to_string(*holder) + " of the target";
        if (const auto holder = Holder(m_target, m_target.Sql().FindByCode, master[kCodeColumn].Text))
            return "its code is held by the customer " + std::to_string(*holder) + " of the target";
        const int sourceSerial = int(master[0].Int);
        // Release is reached only after the master and every detail insert succeeded; a throw
        // skips it.
        ArchiveSavepoint savepoint(m_target);
        try {
            const int serial = InsertMaster(master, sourceSerial);
            const std::int64_t tipo = master[kTypeColumn].Int;
            // Only masters of these two device types carry detail tables. Others copy as the
            // master row alone and do not count toward WithConfiguration.
            const bool ours = tipo == kDeviceTypeA || tipo == kDeviceTypeI;
            if (ours)
                for (const ArchiveTable table : WriteOrder())
                    if (table != ArchiveTable::Clienti)
                        CopyDetails(TableSpec(table), sourceSerial, serial);
            savepoint.Release();
            ++report.Copied;
            // Adding a bool counts 1 for a customer copied with its details and 0 otherwise.
            report.WithConfiguration += ours;
        } catch (const ArchiveError& e) {
            // The target refused a value (a text longer than its column, say): this
            // customer stays out, the others go on.
            return std::string("the target refused it: ") + e.what();
        }
        return std::nullopt;
    }

private:
    ArchiveDb& m_source;
    ArchiveDb& m_target;

    int InsertMaster(const Row& master, int sourceSerial) {
        const auto& columns = TableSpec(ArchiveTable::Clienti).Columns;
        Statement taken = m_target.Prepare(m_target.Sql().SerialTaken);
        taken.BindInt(1, sourceSerial);
        // A step that yields no row means no target customer has this serial, so the source serial
        // can be kept.
        const bool free = !taken.Step();
        taken.Reset();
        if (free) {
            Statement insert = m_target.Prepare(InsertAllColumnsSql(m_target.Sql(), ArchiveTable::Clienti));
            BindRow(insert, columns, master, sourceSerial);
            insert.Run();
            return sourceSerial;
        }
        // The serial belongs to another customer of the target: a new one is handed out.
        Statement insert = m_target.Prepare(m_target.Sql().InsertMaster);
        // This insert has no serial parameter, so column i binds at index i. Integer columns bind
        // as numbers and every other kind binds as text.
        for (int i = 1; i < int(columns.size()); ++i) {
            const Value& v = master[std::size_t(i)];
            if (v.Null)
                insert.BindNull(i);
            else if (columns[std::size_t(i)].Kind == ColumnKind::Integer)
                insert.BindInt(i, v.Int);
            else
                insert.BindUtf8(i, v.Text);
        }
        // The InsertMaster statement returns the new row's serial. For example, source serial 12
        // already taken in the target comes back as whatever serial the target hands out, and the
        // details then follow under that one.
        if (!insert.Step())
            throw ArchiveError("the copied customer got no serial");
        const int serial = int(insert.Int(0));
        insert.Reset();
        return serial;
    }

    void CopyDetails(const ArchiveTableSpec& table, int sourceSerial, int serial) {
        // All source rows are read before any insert, so the source statement is reset before the
        // target is written.
        Statement rows = m_source.Prepare(SelectAllColumnsSql(m_source.Sql(), table.Table));
        rows.BindInt(1, sourceSerial);
        std::vector<Row> read;
        while (rows.Step())
            read.push_back(ReadRow(rows, table.Columns));
        rows.Reset();
        // Without rows no insert statement is prepared.
        if (read.empty())
            return;
        Statement insert = m_target.Prepare(InsertAllColumnsSql(m_target.Sql(), table.Table));
        for (const Row& row : read) {
            // BindRow puts the target serial in column 0, moving each detail row onto the copied
            // master.
            BindRow(insert, table.Columns, row, serial);
            insert.Run();
        }
    }
};

} // namespace

ArchiveCopyReport CopyArchive(const ArchiveLocation& from, const ArchiveLocation& to, bool merge, Ui& ui) {
    // Masters are read in a scope of their own, so the source statement is finished before the
    // target is opened.
    ArchiveSession source(from, ArchiveSession::Open::Existing);
    std::vector<Row> masters;
    {
        const auto& columns = TableSpec(ArchiveTable::Clienti).Columns;
        Statement rows = source.Db().Prepare(AllRowsSql(source.Db().Sql(), ArchiveTable::Clienti));
        while (rows.Step())
            masters.push_back(ReadRow(rows, columns));
    }
    ArchiveSession target(to, ArchiveSession::Open::Create);
    // Everything below belongs to one transaction, committed only after the loop finishes.
    ArchiveTransaction transaction = target.BeginWrite();
    const std::string held = target.Db().QueryText(target.Db().Sql().CountMasterRows);
    // Without merge, a target already holding customers is refused before anything is written.
    if (!merge && held != "0")
        throw ArchiveError(DescribeArchive(to) + " already holds " + held +
                           " customers: copy into it only when told to merge");

    ArchiveCopyReport report;
    Copier copier(source.Db(), target.Db());
    ui.SetProgressRange(int(masters.size()), "Copying the archive");
    ui.ShowProgress(ProgressKind::Show, 0);
    for (const Row& master : masters) {
        // A refused customer is recorded with its source serial, its name converted to CP1252, and
        // the reason.
        if (auto reason = copier.Copy(master, report))
            report.Refused.push_back({int(master[0].Int), Utf8ToCp1252(master[kNameColumn].Text), *reason});
        ui.ShowProgress(ProgressKind::Advance, 1);
    }
    // Runs only when the target's SQL supplies a statement for this step.
    if (const char* serials = target.Db().Sql().SerialsCopied; *serials)
        target.Db().QueryText(serials);
    transaction.Commit();
    ui.HideProgress();
    return report;
}
