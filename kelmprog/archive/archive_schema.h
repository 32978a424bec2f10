#pragma once
#include <array>
#include <cstddef>
#include <span>

// The nine tables of the customer archive. The master table lives in the data folder
// and is shared with the maker's other programs; the eight detail tables live in the
// product folder and hold one customer's configuration under its SerialCli.
enum class ArchiveTable { Clienti, NumTel, Messaggi, Ingresso, Uscite, Eventi, ComDig, Opzioni, Sms };
inline constexpr std::size_t kArchiveTableCount = 9;

// Which database file a table lives in (SQLite); a server keeps all nine together.
enum class ArchiveFile { Master, Detail };

// What a column holds, whatever the engine calls the type.
enum class ColumnKind {
    Serial,  // the master's SerialCli: assigned by the table, never reused
    Integer, // whole numbers (the image's bytes, counts, periods' halves)
    Logical, // true or false
    Real,    // the image's date-times: days since 30 December 1899, time of day as the fraction
    Text,    // Length characters at most, or any length when Length is 0
    Date,    // an ISO date, "2024-05-31"
};

struct ColumnSpec {
    const char* Name;
    ColumnKind Kind;
    int Length = 0;
};

// A table's name as the other programs know it, its file and its columns in table order
// (SerialCli first). Names compare without regard to letter case.
struct ArchiveTableSpec {
    ArchiveTable Table;
    const char* Name;
    ArchiveFile File;
    std::span<const ColumnSpec> Columns;
    bool HasProgress; // one row per entry of its group, numbered by Progress
};

// In the order the tables are bound: master first, then the details.
const std::array<ArchiveTableSpec, kArchiveTableCount>& ArchiveTables();
const ArchiveTableSpec& TableSpec(ArchiveTable table);

// The order in which every write takes the tables: the master row first (which keeps two
// writers of one customer apart), then the details in the order a store writes them. A
// transaction that touches several tables in this order only can never wait in a circle
// with another that does the same.
std::span<const ArchiveTable> WriteOrder();
