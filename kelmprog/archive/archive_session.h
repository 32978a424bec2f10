#pragma once
#include "archive/archive_schema.h"
#include "archive/sqlite_db.h"

#include <string>

struct AppPaths;

inline constexpr const char* kMasterFileName = "Clienti.db";
inline constexpr const char* kDetailFileName = "Archive.db";

std::string MasterFilePath(const AppPaths& paths);
std::string DetailFilePath(const AppPaths& paths);
std::string TableFilePath(const AppPaths& paths, ArchiveTable table);

// One connection to the whole archive, held for one operation only: the master file is
// the main database and the detail file is attached as "arc", so a single transaction
// covers the customer's master row and all its detail rows. Folders, files and tables
// are created when missing.
//
// Both files run in rollback-journal mode (DELETE) with synchronous FULL, not in WAL:
// SQLite commits a transaction over several files atomically (through a super-journal)
// only when every file has a rollback journal; in WAL mode each file would commit on its
// own, and a crash between the two could leave a master row without its configuration or
// the other way round. A second program sharing the master table is waited for through
// the busy time-out instead of WAL's concurrent readers. The price is a fixed handful of
// disk syncs per store, whatever the number of rows.
class ArchiveSession {
public:
    explicit ArchiveSession(const AppPaths& paths);

    SqliteDb& Db() { return m_db; }

    // Throws unless both files are in a rollback-journal mode. WAL is a property of the
    // file that another program may have set and still hold; storing then would lose
    // the all-or-nothing guarantee, so a write refuses instead.
    void RequireAtomicCommit() const;

    static constexpr int kBusyTimeoutMs = 5000;

private:
    SqliteDb m_db;
    std::string m_masterMode;
    std::string m_detailMode;
};

// Deletes a customer's rows from one table inside the caller's transaction.
void DeleteRows(SqliteDb& db, ArchiveTable table, int serial);
