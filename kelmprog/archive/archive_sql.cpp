#include "archive/archive_sql.h"

#include <cassert>

namespace {

// ---------------------------------------------------------------------------------------
// SQLite: the master table in Clienti.db (main), the details in Archive.db (attached as
// arc). Nome and CodiceCliente are declared COLLATE NOCASE, so plain comparisons and the
// orders ignore letter case (ASCII letters only). These tables are the ones existing
// archives already hold; they are created only where missing. The two list indexes hold
// every column the customer list shows, in the list's orders, so the list is one walk
// along an index without a look into the table per customer (an existing archive gets
// them at the next start).

// SerialCli is AUTOINCREMENT so the serial of a deleted customer is never handed out
// again: detail rows or exports left behind somewhere can never attach to a stranger.
constexpr const char* kSqliteSchema = R"(
CREATE TABLE IF NOT EXISTS main.Clienti (
    SerialCli       INTEGER PRIMARY KEY AUTOINCREMENT,
    CodiceCliente   VARCHAR(4)  COLLATE NOCASE,
    Nome            VARCHAR(35) COLLATE NOCASE,
    Indirizzo       VARCHAR(35),
    Comune          VARCHAR(35),
    Telefono        VARCHAR(35),
    TelCentrale     VARCHAR(35),
    TipoCentrale    INTEGER,
    DescrImpianto   VARCHAR(35),
    Rel_firmware    VARCHAR(16),
    DataUltModifica DATE,
    Note            TEXT
);
CREATE INDEX IF NOT EXISTS main.Clienti_Nome ON Clienti (Nome COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS main.Clienti_CodiceCliente ON Clienti (CodiceCliente COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS main.Clienti_ListaNome
    ON Clienti (Nome COLLATE NOCASE, SerialCli, TipoCentrale, CodiceCliente, Comune, Rel_firmware);
CREATE INDEX IF NOT EXISTS main.Clienti_ListaCodice
    ON Clienti (CodiceCliente COLLATE NOCASE, SerialCli, TipoCentrale, Nome, Comune, Rel_firmware);

CREATE TABLE IF NOT EXISTS arc.NumTel (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT,
    Numero      TEXT,
    Avvisatore  BOOLEAN,
    Uscite      INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.NumTel_Key ON NumTel (SerialCli, Progress);

CREATE TABLE IF NOT EXISTS arc.Messaggi (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Messaggi_Key ON Messaggi (SerialCli, Progress);

CREATE TABLE IF NOT EXISTS arc.Ingresso (
    SerialCli    INTEGER NOT NULL,
    Progress     INTEGER NOT NULL,
    Polarita     INTEGER,
    Messaggio    INTEGER,
    MaskTel      INTEGER,
    MaskSms      INTEGER,
    SmsA         INTEGER,
    SmsR         INTEGER,
    Serv         BOOLEAN,
    SMSAttiv     VARCHAR(100),
    SMSRipr      VARCHAR(100),
    ServKELM_I_1 BOOLEAN,
    ServKELM_I_2 BOOLEAN
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Ingresso_Key ON Ingresso (SerialCli, Progress);

CREATE TABLE IF NOT EXISTS arc.Uscite (
    SerialCli        INTEGER NOT NULL,
    Progress         INTEGER NOT NULL,
    Polarita         INTEGER,
    FP               BOOLEAN,
    FG               BOOLEAN,
    BC               BOOLEAN,
    BP               BOOLEAN,
    CO               BOOLEAN,
    CI               BOOLEAN,
    MS               BOOLEAN,
    OUTRESERV        BOOLEAN,
    Messaggio        TEXT,
    MaskEventiKELM_I INTEGER,
    Tipo             INTEGER,
    TempoOn          INTEGER,
    Conferma         INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Uscite_Key ON Uscite (SerialCli, Progress);

CREATE TABLE IF NOT EXISTS arc.Eventi (
    SerialCli     INTEGER NOT NULL,
    Progress      INTEGER NOT NULL,
    CodiceUtente  VARCHAR(4),
    CodiceEvento1 VARCHAR(1),
    CodiceEvento2 VARCHAR(2),
    Invia         INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Eventi_Key ON Eventi (SerialCli, Progress);

CREATE TABLE IF NOT EXISTS arc.ComDig (
    SerialCli      INTEGER NOT NULL,
    Numero1        VARCHAR(20),
    Numero2        VARCHAR(20),
    Numero3        VARCHAR(20),
    Numero4        VARCHAR(20),
    SegDataPrimo   DATETIME,
    SegOraPrimo    DATETIME,
    SegIntervallo1 INTEGER,
    SegIntervallo2 INTEGER
);
CREATE INDEX IF NOT EXISTS arc.ComDig_Key ON ComDig (SerialCli);

CREATE TABLE IF NOT EXISTS arc.Opzioni (
    SerialCli        INTEGER NOT NULL,
    VoceInLinea      INTEGER,
    Squillo          INTEGER,
    Selezione        INTEGER,
    Prefisso         TEXT,
    Richiama         INTEGER,
    CodUscSms        TEXT,
    CifreRim         INTEGER,
    UsaGsm           INTEGER,
    CommutaChiama    INTEGER,
    NtelChiamataADT  VARCHAR(20),
    SMSDataPrimo     DATETIME,
    SMSOraPrimo      DATETIME,
    SMSIntervallo1   INTEGER,
    SMSIntervallo2   INTEGER,
    ControlloCredito INTEGER,
    Priorita         INTEGER
);
CREATE INDEX IF NOT EXISTS arc.Opzioni_Key ON Opzioni (SerialCli);

CREATE TABLE IF NOT EXISTS arc.Sms (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Sms_Key ON Sms (SerialCli, Progress);
)";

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
// an index on that; the list is ordered by it, byte-wise, then by serial.

constexpr ArchiveSql kPostgres{
    '$',
    {"Clienti", "NumTel", "Messaggi", "Ingresso", "Uscite", "Eventi", "ComDig", "Opzioni", "Sms"},
    "ctid",
    "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY",
    // Stores and deletes follow one another: the lock lets readers through but no second
    // writer, so the checks of name and code and the write that relies on them see one
    // table. Another workstation is waited for as long as SQLite's busy time-out.
    "BEGIN ISOLATION LEVEL READ COMMITTED; SET LOCAL lock_timeout = '5s'; "
    "LOCK TABLE Clienti IN SHARE ROW EXCLUSIVE MODE",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM Clienti "
    "WHERE TipoCentrale IN ($1, $2) ORDER BY lower(Nome) COLLATE \"C\", SerialCli LIMIT $3",
    "SELECT Nome, CodiceCliente, Comune, Rel_firmware, SerialCli FROM Clienti "
    "WHERE TipoCentrale IN ($1, $2) ORDER BY lower(CodiceCliente) COLLATE \"C\", SerialCli LIMIT $3",
    "SELECT DISTINCT CodiceCliente FROM Clienti",
    "SELECT Note FROM Clienti WHERE SerialCli = $1",
    "SELECT SerialCli, TipoCentrale FROM Clienti WHERE lower(CodiceCliente) = lower($1) "
    "ORDER BY SerialCli LIMIT 1",
    "SELECT SerialCli, TipoCentrale FROM Clienti WHERE lower(Nome) = lower($1) ORDER BY SerialCli LIMIT 1",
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

const char* PgType(const ColumnSpec& c) {
    switch (c.Kind) {
    case ColumnKind::Serial:
        return "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    case ColumnKind::Integer:
        return "INTEGER";
    case ColumnKind::Logical:
        return "BOOLEAN";
    case ColumnKind::Real:
        return "DOUBLE PRECISION";
    case ColumnKind::Text:
        return c.Length > 0 ? "VARCHAR" : "TEXT";
    case ColumnKind::Date:
        return "DATE";
    }
    return "TEXT";
}

std::string PgCreateTable(const ArchiveTableSpec& t) {
    std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + t.Name + " (";
    const char* separator = "\n    ";
    for (const auto& c : t.Columns) {
        sql += separator;
        sql += std::string(c.Name) + " " + PgType(c);
        if (c.Kind == ColumnKind::Text && c.Length > 0)
            sql += "(" + std::to_string(c.Length) + ")";
        const std::string_view name(c.Name);
        if (t.File == ArchiveFile::Detail && (name == "SerialCli" || name == "Progress"))
            sql += " NOT NULL";
        separator = ",\n    ";
    }
    sql += "\n);\n";
    const std::string index = std::string(" IF NOT EXISTS ") + t.Name + "_Key ON " + t.Name;
    if (t.File == ArchiveFile::Detail)
        sql += t.HasProgress ? "CREATE UNIQUE INDEX" + index + " (SerialCli, Progress);\n"
                             : "CREATE INDEX" + index + " (SerialCli);\n";
    return sql;
}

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

std::string CreateSchemaSql(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return kSqliteSchema;
    case ArchiveEngine::Postgres:
        break;
    }
    std::string sql;
    for (const auto& t : ArchiveTables())
        sql += PgCreateTable(t);
    sql += "CREATE INDEX IF NOT EXISTS Clienti_Nome ON Clienti (lower(Nome));\n"
           "CREATE INDEX IF NOT EXISTS Clienti_CodiceCliente ON Clienti (lower(CodiceCliente));\n";
    return sql;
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
