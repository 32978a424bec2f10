#pragma once
#include "archive/archive_db.h"

#include <string>
#include <string_view>

struct AppState;

// Where the customer archive lives: the SQLite files of a data folder (the default), or
// a PostgreSQL server named by a connection URI (the setting "Miscellaneous/Archive").
struct ArchiveLocation {
    ArchiveEngine Engine = ArchiveEngine::Sqlite;
    std::string DataPath;          // SQLite: the master file's folder
    std::string ArchiveDir;        // SQLite: the detail file's folder
    bool MayCreateDataPath = true; // only the default data folder is made when it is missing
    std::string Uri;               // PostgreSQL: never holding a password
    std::string Problem;           // set when the setting cannot be used; said at each operation
};

// The archive the program works on: the setting's server, or else the data folder.
ArchiveLocation ArchiveLocationOf(const AppState& app);

// An archive named on the command line: "sqlite:FOLDER" or a folder (the SQLite files of
// that data folder, which must exist), or a postgresql:// URI.
ArchiveLocation ParseArchiveLocation(std::string_view text, char separator);

// What the setting "Miscellaneous/Archive" may hold: empty (the data folder) or a
// postgresql:// (postgres://) URI without a password, of at most 4096 bytes. Empty when
// the text is fine, otherwise why not; the reason never quotes a password, in whatever
// form libpq would take one (pg_setting_text.h).
std::string ArchiveSettingProblem(const std::string& text);

// The setting as a terminal or a message shows it: any password taken out, control
// characters escaped, and only its start when it is long.
std::string ShownArchiveSetting(const std::string& text);

// For messages: "the SQLite files in FOLDER" or "the PostgreSQL server host:port/database".
std::string DescribeArchive(const ArchiveLocation& location);
// "host:port/database" of a URI, as libpq reads it (the environment's defaults included).
std::string DescribePgServer(const std::string& uri);
