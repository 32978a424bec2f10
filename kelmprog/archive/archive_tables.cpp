/*
 * Opens one archive session per call, either to create and tidy the archive or to delete a
 * customer's rows from one table; a thrown error is shown through ShowArchiveFailure and gives
 * false.
 */
#include "archive/archive_tables.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "common/files.h"

bool BindArchiveTables(const ArchiveLocation& location, Ui& ui) {
    try {
        ArchiveSession session(location, ArchiveSession::Open::Create);
        session.TidyUp();
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Error);
        return false;
    }
}

bool DeleteCustomerRows(const ArchiveLocation& location, Ui& ui, ArchiveTable table, int serial) {
    if (location.Engine == ArchiveEngine::Sqlite) {
        const bool master = TableSpec(table).File == ArchiveFile::Master;
        // An absent SQLite file holds no rows, so it counts as done; opening it with Existing
        // would raise an error instead.
        if (!FileExists(master ? MasterFilePath(location) : DetailFilePath(location)))
            return true;
    }
    try {
        ArchiveSession session(location, ArchiveSession::Open::Existing);
        DeleteRows(session.Db(), table, serial);
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}
