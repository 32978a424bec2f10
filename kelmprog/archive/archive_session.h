#pragma once
#include "archive/archive_db.h"
#include "archive/archive_location.h"
#include "archive/archive_schema.h"

#include <memory>
#include <string>

inline constexpr const char* kMasterFileName = "Clienti.db";
inline constexpr const char* kDetailFileName = "Archive.db";

// SQLite's files of an archive in a data folder.
std::string MasterFilePath(const ArchiveLocation& location);
std::string DetailFilePath(const ArchiveLocation& location);

// One connection to the whole archive, held for one operation.
//
// SQLite: the master file is the main database and the detail file is attached as "arc",
// so a single transaction covers the customer's master row and all its detail rows. Both
// files run in rollback-journal mode (DELETE) with synchronous FULL, not in WAL: SQLite
// commits a transaction over several files atomically (through a super-journal) only when
// every file has a rollback journal; in WAL mode each file would commit on its own, and a
// crash between the two could leave a master row without its configuration or the other
// way round. A second program sharing the master table is waited for through the busy
// time-out instead of WAL's concurrent readers.
//
// PostgreSQL: one connection to the server; the nine tables in its schema.
class ArchiveSession {
public:
    // Existing: reading (and deleting) never creates a folder, a file or a table; what is
    // missing is an error that names it. Create: folders (the default data folder only)
    // and files are made when missing, and the tables are brought to the latest version
    // (schema_migration.h), as a store needs them.
    enum class Open { Existing, Create };

    ArchiveSession(const ArchiveLocation& location, Open open);
    ~ArchiveSession();

    ArchiveDb& Db() { return *m_db; }
    const ArchiveLocation& Location() const { return m_location; }

    // The transaction of a store or a delete. It refuses on tables a newer program has
    // changed (schema_migration.h). On SQLite it refuses while another program holds a
    // file in WAL mode (the all-or-nothing guarantee would be lost), and, once no one else
    // can be committing, removes super-journals that crashed stores left.
    ArchiveTransaction BeginWrite();
    // What a start does: the super-journals of crashed stores are removed (SQLite, when
    // no other program holds the files in WAL mode).
    void TidyUp();

    static constexpr int kBusyTimeoutMs = 5000;

private:
    ArchiveLocation m_location;
    std::unique_ptr<ArchiveDb> m_db;
    std::string m_masterMode;
    std::string m_detailMode;
    int m_schemaVersion = -1; // not looked at yet

    void OpenSqlite(Open open);
    void OpenPostgres(Open open);
    bool AtomicCommitPossible() const;
    void RemoveStaleSuperJournals() const;
};

// Deletes a customer's rows from one table inside the caller's transaction.
void DeleteRows(ArchiveDb& db, ArchiveTable table, int serial);
