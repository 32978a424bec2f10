#include "archive/archive_tables.h"

#include "archive/archive_errors.h"
#include "archive/archive_session.h"
#include "common/files.h"

bool BindArchiveTables(const AppPaths& paths, Ui& ui) {
    try {
        ArchiveSession session(paths);
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Error);
        return false;
    }
}

bool DeleteCustomerRows(const AppPaths& paths, Ui& ui, ArchiveTable table, int serial) {
    if (!FileExists(TableFilePath(paths, table)))
        return true;
    try {
        ArchiveSession session(paths);
        DeleteRows(session.Db(), table, serial);
        return true;
    } catch (const std::exception& e) {
        ShowArchiveFailure(ui, e, MessageKind::Warning);
        return false;
    }
}
