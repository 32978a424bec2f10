#pragma once
#include "archive/archive_schema.h"

class Ui;
struct AppPaths;

// Makes sure both folders, both files and all nine tables exist, so the first store and
// the other programs find them. Run once when the main window is first shown; a failure
// is shown in an error box and the program goes on.
bool BindArchiveTables(const AppPaths& paths, Ui& ui);

// Deletes every row of one table whose SerialCli is serial. A table whose file is
// absent has nothing to delete. A failure is shown in a warning box; false then.
bool DeleteCustomerRows(const AppPaths& paths, Ui& ui, ArchiveTable table, int serial);
