#include "archive/archive_session.h"

#include "archive/archive_sql.h"
#include "archive/pg_db.h"
#include "archive/schema_migration.h"
#include "archive/sqlite_db.h"
#include "common/files.h"
#include "common/text.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

void MakeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error)
        throw ArchiveError("cannot create the folder " + folder + ": " + error.message());
}

// Asks for a rollback journal and reports the mode the file is really in.
std::string SetRollbackJournal(ArchiveDb& db, bool master) {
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

// Which file a path names now: a file replaced or removed behind a kept connection must
// not be written through it.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// An idle SQLite connection kept for the next operation on the same files, with its page
// cache and its map of the files: a list of thousands of customers is then read from
// memory instead of from the files again at every call. It holds no lock while idle.
struct KeptSqlite {
    std::unique_ptr<SqliteDb> Db;
    FileIdentity Master;
    FileIdentity Detail;
    pid_t Owner = 0;
};

class KeptSqliteConnections {
public:
    std::unique_ptr<SqliteDb> Take(const std::string& master, const std::string& detail) {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto it = m_kept.find(master + '\n' + detail);
        if (it == m_kept.end())
            return nullptr;
        KeptSqlite kept = std::move(it->second);
        m_kept.erase(it);
        if (kept.Owner != getpid()) {
            // A connection must not cross fork(): the child leaves its parent's alone.
            [[maybe_unused]] SqliteDb* leaked = kept.Db.release();
            return nullptr;
        }
        if (IdentityOf(master) != kept.Master || IdentityOf(detail) != kept.Detail)
            return nullptr;
        return std::move(kept.Db);
    }
    void Keep(const std::string& master, const std::string& detail, std::unique_ptr<SqliteDb> db) {
        const auto masterId = IdentityOf(master);
        const auto detailId = IdentityOf(detail);
        if (!masterId || !detailId)
            return;
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_kept.size() >= kKept && !m_kept.count(master + '\n' + detail))
            m_kept.erase(m_kept.begin());
        m_kept[master + '\n' + detail] = {std::move(db), *masterId, *detailId, getpid()};
    }

private:
    static constexpr std::size_t kKept = 4;
    std::mutex m_lock;
    std::map<std::string, KeptSqlite> m_kept;
};

KeptSqliteConnections& KeptSqliteDbs() {
    static KeptSqliteConnections kept;
    return kept;
}

} // namespace

std::string MasterFilePath(const ArchiveLocation& location) {
    return JoinNative(location.DataPath, kMasterFileName);
}

std::string DetailFilePath(const ArchiveLocation& location) {
    return JoinNative(location.ArchiveDir, kDetailFileName);
}

ArchiveSession::ArchiveSession(const ArchiveLocation& location, Open open) : m_location(location) {
    if (!m_location.Problem.empty())
        throw ArchiveError(m_location.Problem);
    switch (m_location.Engine) {
    case ArchiveEngine::Sqlite:
        OpenSqlite(open);
        break;
    case ArchiveEngine::Postgres:
        OpenPostgres(open);
        break;
    }
}

ArchiveSession::~ArchiveSession() {
    if (m_location.Engine != ArchiveEngine::Sqlite || !m_db)
        return;
    auto* db = static_cast<SqliteDb*>(m_db.get());
    // Only a connection with no transaction left open is of use to the next operation.
    if (sqlite3_get_autocommit(db->Handle())) {
        m_db.release();
        KeptSqliteDbs().Keep(MasterFilePath(m_location), DetailFilePath(m_location),
                             std::unique_ptr<SqliteDb>(db));
    }
}

void ArchiveSession::OpenSqlite(Open open) {
    const std::string& data = m_location.DataPath;
    if (!DirectoryExists(data)) {
        if (open == Open::Existing || !m_location.MayCreateDataPath)
            throw ArchiveError("the data folder " + data +
                               " does not exist: check the setting Miscellaneous/DataPath or the drive it is "
                               "on; no archive was created there");
        MakeFolder(data);
    }
    const std::string master = MasterFilePath(m_location);
    const std::string detail = DetailFilePath(m_location);
    if (open == Open::Existing) {
        for (const std::string& file : {master, detail})
            if (!FileExists(file))
                throw ArchiveError("the archive file " + file + " is missing");
    } else {
        MakeFolder(m_location.ArchiveDir);
    }
    std::unique_ptr<SqliteDb> db = KeptSqliteDbs().Take(master, detail);
    if (db) {
        // A kept connection learns only by reading a file whether another program has
        // switched it to WAL meanwhile: each file's header is read before its mode is asked.
        db->Exec("PRAGMA main.schema_version; PRAGMA arc.schema_version");
    } else {
        db = std::make_unique<SqliteDb>(master, open == Open::Create ? SqliteDb::Open::Create
                                                                     : SqliteDb::Open::Existing);
        sqlite3_busy_timeout(db->Handle(), kBusyTimeoutMs);
        db->Prepare("ATTACH DATABASE ?1 AS arc").BindUtf8(1, detail).Run();
        // Pages are read straight from the system's file cache instead of being copied;
        // writes still go through the journal.
        db->Exec("PRAGMA main.synchronous = FULL; PRAGMA arc.synchronous = FULL;"
                 "PRAGMA main.mmap_size = 268435456; PRAGMA arc.mmap_size = 268435456;"
                 "PRAGMA main.cache_size = -16384");
    }
    // Asked at every operation: another program may have switched a file to WAL meanwhile.
    m_masterMode = SetRollbackJournal(*db, true);
    m_detailMode = SetRollbackJournal(*db, false);
    if (open == Open::Create)
        m_schemaVersion = MigrateArchive(*db);
    m_db = std::move(db);
}

void ArchiveSession::OpenPostgres(Open open) {
    auto db = std::make_unique<PgDb>(m_location.Uri);
    if (open == Open::Create)
        m_schemaVersion = MigrateArchive(*db);
    m_db = std::move(db);
}

bool ArchiveSession::AtomicCommitPossible() const {
    return m_location.Engine != ArchiveEngine::Sqlite ||
           (IsRollbackMode(m_masterMode) && IsRollbackMode(m_detailMode));
}

void ArchiveSession::TidyUp() {
    if (m_location.Engine != ArchiveEngine::Sqlite || !AtomicCommitPossible())
        return;
    ArchiveTransaction transaction(*m_db, ArchiveTransaction::Kind::Write);
    RemoveStaleSuperJournals();
    transaction.Commit();
}

ArchiveTransaction ArchiveSession::BeginWrite() {
    if (!AtomicCommitPossible())
        throw ArchiveError("the archive is held in WAL mode by another program; close it and try again");
    if (m_schemaVersion < 0)
        m_schemaVersion = SchemaVersionOf(*m_db);
    if (const std::string problem = NewerSchemaProblem(m_schemaVersion); !problem.empty())
        throw ArchiveError(problem);
    ArchiveTransaction transaction(*m_db, ArchiveTransaction::Kind::Write);
    if (m_location.Engine == ArchiveEngine::Sqlite)
        RemoveStaleSuperJournals();
    return transaction;
}

void ArchiveSession::RemoveStaleSuperJournals() const {
    // Our write locks on both files mean no other program is between the first and the
    // last step of a commit, and a crashed one's journals were rolled back as the locks
    // were taken. A super-journal then names a commit that will never finish: once it is
    // the only file left of it, it is an orphan. Should a journal still be there, it is
    // left for SQLite to settle.
    const std::string master = MasterFilePath(m_location);
    for (const std::string& journal : {master + "-journal", DetailFilePath(m_location) + "-journal"})
        if (FileExists(journal))
            return;
    const std::string prefix = std::string(kMasterFileName) + "-mj";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(m_location.DataPath), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() && StartsWithNoCase(name, prefix) && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}

void DeleteRows(ArchiveDb& db, ArchiveTable table, int serial) {
    db.Prepare(DeleteRowsSql(db.Sql(), table)).BindInt(1, serial).Run();
}
