#pragma once
#include "archive/archive_db.h"

#include <span>
#include <string>

// The archive's tables are made and changed only by numbered steps, each applied once and
// recorded in the table SchemaVersion (on SQLite in the detail file, which is ours alone;
// on a server beside the nine tables). A program that starts on an archive at the latest
// version changes nothing and takes no lock: it reads the version and goes on.
struct MigrationStep {
    int Version;         // 1, 2, 3, ... in order; never renumbered or changed once shipped
    const char* Purpose; // recorded beside the version
    // The step's statements on one engine; empty where the engine needs nothing. On SQLite
    // a statement on the master file must create only what is missing (IF NOT EXISTS):
    // Clienti.db may be put back from a copy older than the detail file's version.
    std::string (*Statements)(ArchiveEngine engine);
    // Refuses the step, before anything is changed, when the archive holds what the step
    // cannot take (ArchiveError saying what); may be null.
    void (*Check)(ArchiveDb& db);
};

std::span<const MigrationStep> ArchiveMigrations();
// The version the last step brings an archive to.
int LatestSchemaVersion();

// The version an archive's tables are at: 0 when they were never versioned (made by a
// program from before versions, or not made at all).
int SchemaVersionOf(ArchiveDb& db);

// Brings the tables to LatestSchemaVersion and returns the version they are at then
// (higher when a newer program has been there). All missing steps run in one transaction,
// which waits for the other writers to finish and keeps them waiting until it commits:
// on PostgreSQL under an advisory lock (two workstations starting at once make the tables
// once) with the tables locked in the order every store takes them; on SQLite under the
// write lock of both files. A deadlock or a serialization failure is tried again.
int MigrateArchive(ArchiveDb& db);

// A newer program has changed the tables in ways this one does not know (history it does
// not write, say): this one may read but must not write. Empty when writing is fine.
std::string NewerSchemaProblem(int version);
