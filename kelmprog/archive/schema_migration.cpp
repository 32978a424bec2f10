#include "archive/schema_migration.h"

#include "archive/archive_retry.h"
#include "archive/archive_schema.h"

namespace {

// Where an engine keeps the version: one row per step applied.
struct VersionSql {
    const char* TableExists;
    const char* Latest;
    const char* CreateTable;
    const char* Record; // ?1 version, ?2 purpose
};

constexpr VersionSql kSqliteVersion{
    "SELECT count(*) FROM arc.sqlite_master WHERE type = 'table' AND name = 'SchemaVersion'",
    "SELECT COALESCE(max(Version), 0) FROM arc.SchemaVersion",
    "CREATE TABLE IF NOT EXISTS arc.SchemaVersion (Version INTEGER PRIMARY KEY, Purpose TEXT NOT NULL, "
    "Applied TEXT NOT NULL)",
    "INSERT INTO arc.SchemaVersion (Version, Purpose, Applied) VALUES (?1, ?2, datetime('now'))",
};

constexpr VersionSql kPgVersion{
    "SELECT count(to_regclass('SchemaVersion'))",
    "SELECT COALESCE(max(Version), 0) FROM SchemaVersion",
    "CREATE TABLE IF NOT EXISTS SchemaVersion (Version INTEGER PRIMARY KEY, Purpose TEXT NOT NULL, "
    "Applied TIMESTAMP WITH TIME ZONE NOT NULL DEFAULT now())",
    "INSERT INTO SchemaVersion (Version, Purpose) VALUES ($1, $2)",
};

const VersionSql& VersionSqlOf(ArchiveEngine engine) {
    switch (engine) {
    case ArchiveEngine::Sqlite:
        return kSqliteVersion;
    case ArchiveEngine::Postgres:
        return kPgVersion;
    }
    return kSqliteVersion;
}

// Every server holding this program's archives runs one migration at a time.
constexpr const char* kPgMigrationLock = "SELECT pg_advisory_xact_lock(72140001)";

// The tables that exist, taken in the order every store takes them, for the whole
// migration: stores under way finish first, new ones wait at their first table, and no
// step's statements can then take two tables in an order of their own.
void LockTablesInWriteOrder(ArchiveDb& db) {
    std::string names;
    Statement exists = db.Prepare("SELECT to_regclass($1) IS NOT NULL");
    for (const ArchiveTable table : WriteOrder()) {
        exists.BindUtf8(1, TableSpec(table).Name);
        const bool there = exists.Step() && exists.Int(0) != 0;
        exists.Reset();
        if (there)
            names += (names.empty() ? "" : ", ") + std::string(TableSpec(table).Name);
    }
    if (!names.empty())
        db.Exec("LOCK TABLE " + names + " IN ACCESS EXCLUSIVE MODE");
}

int MigrateOnce(ArchiveDb& db) {
    const VersionSql& sql = VersionSqlOf(db.Engine());
    // A write transaction: SQLite's write lock on both files, or the server's lock time-out.
    ArchiveTransaction transaction(db, ArchiveTransaction::Kind::Write);
    if (db.Engine() == ArchiveEngine::Postgres)
        db.Exec(kPgMigrationLock);
    // Another program may have finished the work while this one waited for the lock. The
    // table is named in a statement (not looked up by name, which a server may answer
    // from what it knew before the wait), so what that program did is seen.
    db.Exec(sql.CreateTable);
    int version = std::stoi(db.QueryText(sql.Latest));
    if (version >= LatestSchemaVersion())
        return version;
    if (db.Engine() == ArchiveEngine::Postgres)
        LockTablesInWriteOrder(db);
    Statement record = db.Prepare(sql.Record);
    for (const MigrationStep& step : ArchiveMigrations()) {
        if (step.Version <= version)
            continue;
        if (step.Check)
            step.Check(db);
        if (const std::string statements = step.Statements(db.Engine()); !statements.empty())
            db.Exec(statements);
        record.BindInt(1, step.Version).BindUtf8(2, step.Purpose).Run();
        version = step.Version;
    }
    transaction.Commit();
    return version;
}

} // namespace

int LatestSchemaVersion() {
    return ArchiveMigrations().back().Version;
}

int SchemaVersionOf(ArchiveDb& db) {
    const VersionSql& sql = VersionSqlOf(db.Engine());
    if (db.QueryText(sql.TableExists) == "0")
        return 0;
    return std::stoi(db.QueryText(sql.Latest));
}

int MigrateArchive(ArchiveDb& db) {
    if (const int version = SchemaVersionOf(db); version >= LatestSchemaVersion())
        return version;
    return RetryAfterContention([&] { return MigrateOnce(db); });
}

std::string NewerSchemaProblem(int version) {
    if (version <= LatestSchemaVersion())
        return {};
    return "the archive's tables are at version " + std::to_string(version) +
           ", newer than this program knows (" + std::to_string(LatestSchemaVersion()) +
           "): it is only read here; update this program to store into it";
}
