#include "archive/schema_migration.h"

#include "archive/archive_schema.h"

// The steps that made and changed the archive's tables, oldest first. A step, once
// shipped, is never changed: archives out there hold what it made. A change is a new step
// at the end (see README.md, "Changing the tables").

namespace {

// ---------------------------------------------------------------------------------------
// Step 1: the nine tables, as the files of the maker's other programs have them.
//
// SQLite: the master table in Clienti.db (main), the details in Archive.db (attached as
// arc). Archives made before versions were kept already hold these tables, so every
// statement creates only what is missing; the step adopts such an archive as it is. The
// two list indexes hold every column the customer list shows, in the list's orders, so
// the list is one walk along an index without a look into the table per customer.

// SerialCli is AUTOINCREMENT so the serial of a deleted customer is never handed out
// again: detail rows or exports left behind somewhere can never attach to a stranger.
constexpr const char* kSqliteTables = R"(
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

// PostgreSQL: the same tables in the connection's schema (the first of its search path),
// under the same names, unquoted, so the server keeps them in lower case and a statement
// may spell them as it likes.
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

std::string TablesSql(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return kSqliteTables;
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

// ---------------------------------------------------------------------------------------
// Step 2: names and codes unique through the server's own constraint.
//
// PostgreSQL: two workstations storing new customers at one moment each look, find the
// name free and insert; a unique index on the case-folded value lets the second insert
// fail (and the store look again) instead of a lock on the whole table keeping every
// other store waiting. Empty names and codes name no one (the maker's other programs
// leave them empty), so they stay out of the constraint. The plain indexes of step 1 are
// covered by the new ones.
//
// SQLite: nothing. Its stores follow one another (one writer at a time), so the store's
// own look inside its write transaction keeps names and codes unique; and a constraint
// could not be added to a master file the maker's other programs have filled as they
// pleased.

constexpr const char* kPgUniqueNamesAndCodes =
    "CREATE UNIQUE INDEX IF NOT EXISTS Clienti_NomeUnico ON Clienti (lower(Nome)) WHERE Nome <> '';\n"
    "CREATE UNIQUE INDEX IF NOT EXISTS Clienti_CodiceUnico ON Clienti (lower(CodiceCliente)) "
    "WHERE CodiceCliente <> '';\n"
    "DROP INDEX IF EXISTS Clienti_Nome;\n"
    "DROP INDEX IF EXISTS Clienti_CodiceCliente;\n";

// Names or codes held twice (possible only through another client of the server) would
// make the index fail with the server's bare words: say which instead.
constexpr const char* kPgTakenTwice =
    "SELECT string_agg(what, '; ') FROM ("
    "SELECT 'name \"' || min(Nome) || '\" (SerialCli ' || string_agg(SerialCli::text, ', ' ORDER BY "
    "SerialCli) || ')' AS what "
    "FROM Clienti WHERE Nome <> '' GROUP BY lower(Nome) HAVING count(*) > 1 "
    "UNION ALL "
    "SELECT 'code \"' || min(CodiceCliente) || '\" (SerialCli ' || string_agg(SerialCli::text, ', ' ORDER BY "
    "SerialCli) || ')' "
    "FROM Clienti WHERE CodiceCliente <> '' GROUP BY lower(CodiceCliente) HAVING count(*) > 1 "
    "LIMIT 5) AS twice";

std::string UniqueNamesAndCodesSql(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return {};
    case ArchiveEngine::Postgres:
        return kPgUniqueNamesAndCodes;
    }
    return {};
}

void CheckNothingTakenTwice(ArchiveDb& db) {
    if (db.Engine() != ArchiveEngine::Postgres)
        return;
    if (const std::string twice = db.QueryText(kPgTakenTwice); !twice.empty())
        throw ArchiveError(
            "the archive holds customers sharing a name or a code, which it no longer allows: " + twice +
            ". Rename or delete all but one of each and start again.");
}

// ---------------------------------------------------------------------------------------
// Step 3: each customer's history, Versioni.
//
// One row per version: the customer's number and the version's (1 for its first, never
// used twice), the moment (ISO date and time, empty for the configuration found when the
// history began), the workstation and the user, the cause as a word (edit, download,
// upload, import, restore, earlier) and the whole configuration as the JSON document of
// customers export. A document rather than rows like the nine tables': a version is only
// ever read whole, and a later change of the nine tables leaves the versions readable.
//
// Written by a store, in its transaction, after the nine tables, and deleted with the
// customer after them: every writer holds the customer's master row first, so the table
// needs no place of its own in the write order. SQLite: in the detail file (ours).

constexpr const char* kSqliteHistory = R"(
CREATE TABLE IF NOT EXISTS arc.Versioni (
    SerialCli      INTEGER NOT NULL,
    Numero         INTEGER NOT NULL,
    Momento        TEXT,
    Postazione     TEXT,
    Utente         TEXT,
    Causa          TEXT NOT NULL,
    Configurazione TEXT NOT NULL,
    PRIMARY KEY (SerialCli, Numero)
);
)";

constexpr const char* kPgHistory = R"(
CREATE TABLE IF NOT EXISTS Versioni (
    SerialCli      INTEGER NOT NULL,
    Numero         BIGINT NOT NULL,
    Momento        TEXT,
    Postazione     TEXT,
    Utente         TEXT,
    Causa          TEXT NOT NULL,
    Configurazione TEXT NOT NULL,
    PRIMARY KEY (SerialCli, Numero)
);
)";

std::string HistorySql(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return kSqliteHistory;
    case ArchiveEngine::Postgres:
        return kPgHistory;
    }
    return {};
}

constexpr MigrationStep kSteps[] = {
    {1, "the nine tables", TablesSql, nullptr},
    {2, "unique names and codes", UniqueNamesAndCodesSql, CheckNothingTakenTwice},
    {3, "each customer's history", HistorySql, nullptr},
};

} // namespace

std::span<const MigrationStep> ArchiveMigrations() {
    return kSteps;
}
