#pragma once
#include "archive/archive_schema.h"

class Ui;
struct ArchiveLocation;

// Makes sure the archive is there: both folders (the data folder only when it is the
// default one), both files and all nine tables, or the tables on the server, so the first
// store and the other programs find them. Run once when the main window is first shown;
// a failure (a configured data folder that is missing, a server that cannot be reached)
// is shown in an error box naming it, and the program goes on without the archive.
bool BindArchiveTables(const ArchiveLocation& location, Ui& ui);

// Deletes every row of one table whose SerialCli is serial. A table whose file is
// absent has nothing to delete. A failure is shown in a warning box; false then.
bool DeleteCustomerRows(const ArchiveLocation& location, Ui& ui, ArchiveTable table, int serial);
