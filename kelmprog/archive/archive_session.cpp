#include "archive/archive_session.h"

#include "base/paths.h"
#include "common/text.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace {

void MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder), error);
    if (error)
        throw ArchiveError("cannot create the folder " + folder + ": " + error.message());
}

// Asks for a rollback journal and reports the mode the file is really in.
std::string SetRollbackJournal(SqliteDb& db, bool master) {
    try {
        return db.QueryText(master ? "PRAGMA main.journal_mode = DELETE"
                                   : "PRAGMA arc.journal_mode = DELETE");
    } catch (const ArchiveError&) {
        // Leaving WAL needs the file to itself; another program still has it open.
        return "wal";
    }
}

bool IsRollbackMode(const std::string& mode) {
    return EqualsNoCase(mode, "delete") || EqualsNoCase(mode, "truncate") || EqualsNoCase(mode, "persist");
}

} // namespace

std::string MasterFilePath(const AppPaths& paths) {
    return JoinNative(paths.DataPath, kMasterFileName);
}

std::string DetailFilePath(const AppPaths& paths) {
    return JoinNative(paths.ArchiveDir, kDetailFileName);
}

std::string TableFilePath(const AppPaths& paths, ArchiveTable table) {
    return TableSpec(table).File == ArchiveFile::Master ? MasterFilePath(paths) : DetailFilePath(paths);
}

ArchiveSession::ArchiveSession(const AppPaths& paths)
    : m_db((MakeFolder(paths.DataPath), MakeFolder(paths.ArchiveDir), MasterFilePath(paths))) {
    sqlite3_busy_timeout(m_db.Handle(), kBusyTimeoutMs);
    {
        SqliteStatement attach(m_db.Handle(), "ATTACH DATABASE ?1 AS arc");
        attach.BindUtf8(1, DetailFilePath(paths)).Run();
    }
    m_masterMode = SetRollbackJournal(m_db, true);
    m_detailMode = SetRollbackJournal(m_db, false);
    m_db.Exec("PRAGMA main.synchronous = FULL; PRAGMA arc.synchronous = FULL");
    for (const auto& tableDef : ArchiveTables())
        m_db.Exec(tableDef.Create);
}

void ArchiveSession::RequireAtomicCommit() const {
    if (!IsRollbackMode(m_masterMode) || !IsRollbackMode(m_detailMode))
        throw ArchiveError("the archive is held in WAL mode by another program; close it and try again");
}

void DeleteRows(SqliteDb& db, ArchiveTable table, int serial) {
    SqliteStatement statement(db.Handle(), TableSpec(table).DeleteRows);
    statement.BindInt(1, serial).Run();
}
