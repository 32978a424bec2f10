#pragma once
#include "archive/archive_db.h"
#include "archive/archive_schema.h"

#include <array>
#include <string>

// Every statement the archive runs, in each engine's spelling. They are constants: no
// statement is ever assembled from data, and the table and column names come only from
// the schema. Names and codes compare without regard to letter case on both engines.
//
// Parameters: ?1 ?2 ... for SQLite, $1 $2 ... for PostgreSQL.
struct ArchiveSql {
    char ParamMark;
    // A table as statements name it: "main.Clienti" and "arc.NumTel" on SQLite, so that
    // a name is never resolved by search order across the two files.
    std::array<const char*, kArchiveTableCount> Tables;
    // How the rows of a single-row table are read when several carry one serial:
    // in the order they were written.
    const char* WrittenOrder;

    const char* BeginRead;
    const char* BeginWrite;

    // The customer list: name, code, town, firmware, serial of this program's two device
    // types (?1, ?2), at most ?3 rows.
    const char* ListByName;
    const char* ListByCode;
    const char* CustomerCodes;
    const char* ReadNote;
    // The first row (lowest serial) holding a code or a name: SerialCli, TipoCentrale.
    const char* FindByCode;
    const char* FindByName;
    // Locks the master row of serial ?1 for the rest of the write transaction, so two
    // writers of one customer follow one another; a row: it is still there.
    const char* LockCustomer;
    // ?1..?11: CodiceCliente, Nome, Indirizzo, Comune, Telefono, TelCentrale, TipoCentrale,
    // DescrImpianto, Rel_firmware, DataUltModifica, Note; the update's ?12 is the serial.
    const char* UpdateMaster;
    const char* InsertMaster; // returns the new SerialCli
    const char* ReadMaster;
    const char* CountMasterRows;
    const char* SerialTaken;
    // After rows were copied in with their own serials: the next serial handed out lies
    // past every one of them. Empty where the table sees to it itself.
    const char* SerialsCopied;
};

const ArchiveSql& SqlOf(ArchiveEngine engine);

// Parameter n in the engine's spelling.
std::string Param(const ArchiveSql& sql, int n);
const char* TableName(const ArchiveSql& sql, ArchiveTable table);
// "DELETE FROM <table> WHERE SerialCli = <1>".
std::string DeleteRowsSql(const ArchiveSql& sql, ArchiveTable table);
// Every column of a table, in table order, of the rows of one serial (parameter 1):
// by Progress where the table has one, else in the order written.
std::string SelectAllColumnsSql(const ArchiveSql& sql, ArchiveTable table);
// An insert of every column of a table, SerialCli included, in table order.
std::string InsertAllColumnsSql(const ArchiveSql& sql, ArchiveTable table);
