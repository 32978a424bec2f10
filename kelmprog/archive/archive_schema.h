#pragma once
#include <array>
#include <cstddef>

// The nine tables of the customer archive. The master table lives in the data folder
// and is shared with the maker's other programs; the eight detail tables live in the
// product folder and hold one customer's configuration under its SerialCli.
enum class ArchiveTable { Clienti, NumTel, Messaggi, Ingresso, Uscite, Eventi, ComDig, Opzioni, Sms };
inline constexpr std::size_t kArchiveTableCount = 9;

// Which database file a table lives in.
enum class ArchiveFile { Master, Detail };

// Everything SQL about one table, as constants: no statement of the archive is ever
// assembled from data, and the table names come only from here.
struct ArchiveTableSpec {
    ArchiveTable Table;
    const char* Name; // the table's name, as the other programs know it
    ArchiveFile File;
    const char* QualifiedName; // "main.Clienti" or "arc.<Name>": never resolved by search order
    const char* Create;        // CREATE TABLE IF NOT EXISTS ... and its indexes
    const char* DeleteRows;    // DELETE ... WHERE SerialCli = ?1
};

// In the order the tables are bound: master first, then the details.
const std::array<ArchiveTableSpec, kArchiveTableCount>& ArchiveTables();
const ArchiveTableSpec& TableSpec(ArchiveTable table);

// The schema name the detail file is attached under in every session.
inline constexpr const char* kDetailSchema = "arc";
