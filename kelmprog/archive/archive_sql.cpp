#include "archive/archive_sql.h"

#include <cassert>

namespace {

// ---------------------------------------------------------------------------------------
// SQLite: the master table in Clienti.db (main), the details in Archive.db (attached as
// arc). Nome and CodiceCliente are declared COLLATE NOCASE (schema_steps.cpp), so plain
// comparisons and the orders ignore letter case (ASCII letters only).

constexpr ArchiveSql kSqlite{
    '?',
    {"main.Clienti", "arc.NumTel", "arc.Messaggi", "arc.Ingresso", "arc.Uscite", "arc.Eventi", "arc.ComDig",
     "arc.Opzioni", "arc.Sms"},
    "rowid",
    "BEGIN DEFERRED",
    // A write takes its locks at once, so a second program is waited for (busy time-out)
    // before anything is read that the write depends on.
    "BEGIN IMMEDIATE",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM main.Clienti "
    "WHERE TipoCentrale IN (?1, ?2) ORDER BY Nome COLLATE NOCASE, SerialCli LIMIT ?3",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM main.Clienti "
    "WHERE TipoCentrale IN (?1, ?2) ORDER BY CodiceCliente COLLATE NOCASE, SerialCli LIMIT ?3",
    "SELECT DISTINCT CodiceCliente FROM main.Clienti",
    "SELECT Note FROM main.Clienti WHERE SerialCli = ?1",
    "SELECT SerialCli, TipoCentrale FROM main.Clienti WHERE CodiceCliente = ?1 ORDER BY SerialCli LIMIT 1",
    "SELECT SerialCli, TipoCentrale FROM main.Clienti WHERE Nome = ?1 ORDER BY SerialCli LIMIT 1",
    // The write transaction holds both files already.
    "SELECT SerialCli FROM main.Clienti WHERE SerialCli = ?1",
    "UPDATE main.Clienti SET CodiceCliente = ?1, Nome = ?2, Indirizzo = ?3, Comune = ?4, Telefono = ?5, "
    "TelCentrale = ?6, TipoCentrale = ?7, DescrImpianto = ?8, Rel_firmware = ?9, DataUltModifica = ?10, "
    "Note = ?11 WHERE SerialCli = ?12",
    "INSERT INTO main.Clienti (CodiceCliente, Nome, Indirizzo, Comune, Telefono, TelCentrale, TipoCentrale, "
    "DescrImpianto, Rel_firmware, DataUltModifica, Note) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
    "?11) "
    "RETURNING SerialCli",
    "SELECT Nome, Indirizzo, Comune, Telefono, TelCentrale, DescrImpianto, CodiceCliente, Rel_firmware, "
    "TipoCentrale, DataUltModifica, (Note IS NOT NULL AND Note <> '') FROM main.Clienti WHERE SerialCli = ?1",
    "SELECT count(*) FROM main.Clienti",
    "SELECT 1 FROM main.Clienti WHERE SerialCli = ?1",
    "",
};

// ---------------------------------------------------------------------------------------
// PostgreSQL: all nine tables in the connection's schema (the first of its search path),
// under the same names; unquoted, so the server keeps them in lower case and a statement
// may spell them as it likes, as on SQLite. Names and codes compare through lower(), with
// a unique index on that; the list is ordered by it, byte-wise, then by serial.

constexpr ArchiveSql kPostgres{
    '$',
    {"Clienti", "NumTel", "Messaggi", "Ingresso", "Uscite", "Eventi", "ComDig", "Opzioni", "Sms"},
    "ctid",
    "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
    // Stores of different customers run side by side: each statement sees what is
    // committed when it runs, a writer of one customer locks that customer's master row
    // (LockCustomer), and a name or code taken by another store meanwhile fails the insert
    // through the unique indexes (schema step 2). A row another workstation holds is
    // waited for as long as SQLite's busy time-out.
    "BEGIN ISOLATION LEVEL READ COMMITTED; SET LOCAL lock_timeout = '5s'",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM Clienti "
    "WHERE TipoCentrale IN ($1, $2) ORDER BY lower(Nome) COLLATE \"C\", SerialCli LIMIT $3",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM Clienti "
    "WHERE TipoCentrale IN ($1, $2) ORDER BY lower(CodiceCliente) COLLATE \"C\", SerialCli LIMIT $3",
    "SELECT DISTINCT CodiceCliente FROM Clienti",
    "SELECT Note FROM Clienti WHERE SerialCli = $1",
    // Empty values name no one, as in the unique indexes these lookups go through.
    "SELECT SerialCli, TipoCentrale FROM Clienti WHERE lower(CodiceCliente) = lower($1) "
    "AND CodiceCliente <> '' ORDER BY SerialCli LIMIT 1",
    "SELECT SerialCli, TipoCentrale FROM Clienti WHERE lower(Nome) = lower($1) AND Nome <> '' "
    "ORDER BY SerialCli LIMIT 1",
    "SELECT SerialCli FROM Clienti WHERE SerialCli = $1 FOR UPDATE",
    "UPDATE Clienti SET CodiceCliente = $1, Nome = $2, Indirizzo = $3, Comune = $4, Telefono = $5, "
    "TelCentrale = $6, TipoCentrale = $7, DescrImpianto = $8, Rel_firmware = $9, DataUltModifica = $10, "
    "Note = $11 WHERE SerialCli = $12",
    "INSERT INTO Clienti (CodiceCliente, Nome, Indirizzo, Comune, Telefono, TelCentrale, TipoCentrale, "
    "DescrImpianto, Rel_firmware, DataUltModifica, Note) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
    "$11) "
    "RETURNING SerialCli",
    "SELECT Nome, Indirizzo, Comune, Telefono, TelCentrale, DescrImpianto, CodiceCliente, Rel_firmware, "
    "TipoCentrale, DataUltModifica, (Note IS NOT NULL AND Note <> '') FROM Clienti WHERE SerialCli = $1",
    "SELECT count(*) FROM Clienti",
    "SELECT 1 FROM Clienti WHERE SerialCli = $1",
    // Never below a serial handed out before, as SQLite's AUTOINCREMENT. (The column name
    // is taken as written here, so in the server's lower case.)
    "SELECT setval(pg_get_serial_sequence('clienti', 'serialcli'), "
    "GREATEST((SELECT COALESCE(max(SerialCli), 0) FROM Clienti), "
    "COALESCE(pg_sequence_last_value(pg_get_serial_sequence('clienti', 'serialcli')::regclass), 0), 1))",
};

} // namespace

const ArchiveSql& SqlOf(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return kSqlite;
    case ArchiveEngine::Postgres:
        return kPostgres;
    }
    return kSqlite;
}

std::string Param(const ArchiveSql& sql, int n) {
    return sql.ParamMark + std::to_string(n);
}

const char* TableName(const ArchiveSql& sql, ArchiveTable table) {
    return sql.Tables[std::size_t(table)];
}

std::string DeleteRowsSql(const ArchiveSql& sql, ArchiveTable table) {
    return std::string("DELETE FROM ") + TableName(sql, table) + " WHERE SerialCli = " + Param(sql, 1);
}

std::string SelectAllColumnsSql(const ArchiveSql& sql, ArchiveTable table) {
    const ArchiveTableSpec& t = TableSpec(table);
    std::string columns;
    for (const auto& c : t.Columns)
        columns += (columns.empty() ? "" : ", ") + std::string(c.Name);
    const char* order = table == ArchiveTable::Clienti ? "SerialCli"
                        : t.HasProgress                ? "Progress"
                                                       : sql.WrittenOrder;
    return "SELECT " + columns + " FROM " + TableName(sql, table) + " WHERE SerialCli = " + Param(sql, 1) +
           " ORDER BY " + order;
}

std::string InsertAllColumnsSql(const ArchiveSql& sql, ArchiveTable table) {
    std::string columns, values;
    int n = 0;
    for (const auto& c : TableSpec(table).Columns) {
        columns += (n ? ", " : "") + std::string(c.Name);
        values += (n ? ", " : "") + Param(sql, n + 1);
        ++n;
    }
    return std::string("INSERT INTO ") + TableName(sql, table) + " (" + columns + ") VALUES (" + values + ")";
}
