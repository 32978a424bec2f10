#include "archive/archive_schema.h"

#include <cassert>

namespace {

// Names compare without regard to letter case (COLLATE NOCASE on the columns and their
// indexes): "Rossi" and "ROSSI" are one customer, as an installer would expect, and the
// same holds for codes should one ever carry a letter. SQLite folds ASCII letters only.
// SerialCli is AUTOINCREMENT so the serial of a deleted customer is never handed out
// again: detail rows or exports left behind somewhere can never attach to a stranger.
constexpr const char* kCreateClienti = R"(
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
)";

constexpr const char* kCreateNumTel = R"(
CREATE TABLE IF NOT EXISTS arc.NumTel (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT,
    Numero      TEXT,
    Avvisatore  BOOLEAN,
    Uscite      INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.NumTel_Key ON NumTel (SerialCli, Progress);
)";

constexpr const char* kCreateMessaggi = R"(
CREATE TABLE IF NOT EXISTS arc.Messaggi (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Messaggi_Key ON Messaggi (SerialCli, Progress);
)";

constexpr const char* kCreateIngresso = R"(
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
)";

constexpr const char* kCreateUscite = R"(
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
)";

constexpr const char* kCreateEventi = R"(
CREATE TABLE IF NOT EXISTS arc.Eventi (
    SerialCli     INTEGER NOT NULL,
    Progress      INTEGER NOT NULL,
    CodiceUtente  VARCHAR(4),
    CodiceEvento1 VARCHAR(1),
    CodiceEvento2 VARCHAR(2),
    Invia         INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Eventi_Key ON Eventi (SerialCli, Progress);
)";

// Date-times hold the image's own value, days since 30 December 1899 with the time of
// day as the fraction, so a stored customer loads back exactly as it was.
constexpr const char* kCreateComDig = R"(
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
)";

constexpr const char* kCreateOpzioni = R"(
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
)";

constexpr const char* kCreateSms = R"(
CREATE TABLE IF NOT EXISTS arc.Sms (
    SerialCli   INTEGER NOT NULL,
    Progress    INTEGER NOT NULL,
    Descrizione TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS arc.Sms_Key ON Sms (SerialCli, Progress);
)";

constexpr std::array<ArchiveTableSpec, kArchiveTableCount> kTables{{
    {ArchiveTable::Clienti, "Clienti", ArchiveFile::Master, "main.Clienti", kCreateClienti,
     "DELETE FROM main.Clienti WHERE SerialCli = ?1"},
    {ArchiveTable::NumTel, "NumTel", ArchiveFile::Detail, "arc.NumTel", kCreateNumTel,
     "DELETE FROM arc.NumTel WHERE SerialCli = ?1"},
    {ArchiveTable::Messaggi, "Messaggi", ArchiveFile::Detail, "arc.Messaggi", kCreateMessaggi,
     "DELETE FROM arc.Messaggi WHERE SerialCli = ?1"},
    {ArchiveTable::Ingresso, "Ingresso", ArchiveFile::Detail, "arc.Ingresso", kCreateIngresso,
     "DELETE FROM arc.Ingresso WHERE SerialCli = ?1"},
    {ArchiveTable::Uscite, "Uscite", ArchiveFile::Detail, "arc.Uscite", kCreateUscite,
     "DELETE FROM arc.Uscite WHERE SerialCli = ?1"},
    {ArchiveTable::Eventi, "Eventi", ArchiveFile::Detail, "arc.Eventi", kCreateEventi,
     "DELETE FROM arc.Eventi WHERE SerialCli = ?1"},
    {ArchiveTable::ComDig, "ComDig", ArchiveFile::Detail, "arc.ComDig", kCreateComDig,
     "DELETE FROM arc.ComDig WHERE SerialCli = ?1"},
    {ArchiveTable::Opzioni, "Opzioni", ArchiveFile::Detail, "arc.Opzioni", kCreateOpzioni,
     "DELETE FROM arc.Opzioni WHERE SerialCli = ?1"},
    {ArchiveTable::Sms, "Sms", ArchiveFile::Detail, "arc.Sms", kCreateSms,
     "DELETE FROM arc.Sms WHERE SerialCli = ?1"},
}};

} // namespace

const std::array<ArchiveTableSpec, kArchiveTableCount>& ArchiveTables() {
    return kTables;
}

const ArchiveTableSpec& TableSpec(ArchiveTable table) {
    const auto& tableDef = kTables[std::size_t(table)];
    assert(tableDef.Table == table);
    return tableDef;
}
