/*
 * Works out where an archive lives, either from the program's settings or from a command-line
 * text, and checks and describes PostgreSQL connection texts. ArchiveLocationOf and
 * ParseArchiveLocation both fill an ArchiveLocation and put any objection into Problem instead of
 * throwing. ArchiveSettingProblem runs its checks in a fixed order so that no message quotes a
 * password. UriOptions lets libpq parse a URI, and DescribePgServer fills any option the URI lacks
 * from the PG environment variables.
 */
#include "archive/archive_location.h"

#include "archive/pg_setting_text.h"
#include "base/app_state.h"
#include "base/edition.h"
#include "common/text.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
// A connection text is a line of a few dozen characters; anything near this is not one.
constexpr std::size_t kMaxArchiveSetting = 4096;
// How much of it a message or kelmctl settings shows.
constexpr std::size_t kShownArchiveSetting = 200;
constexpr const char* kPasswordKeys[] = {"password", "sslpassword"};

bool IsPgUri(std::string_view text) {
    return StartsWithNoCase(text, "postgresql://") || StartsWithNoCase(text, "postgres://");
}

// The options libpq reads from a URI; empty with `error` set when it cannot read it.
std::map<std::string, std::string> UriOptions(const std::string& uri, std::string& error) {
    char* message = nullptr;
    // The option array is freed by PQconninfoFree on every return path, including the early one.
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(uri.c_str(), &message), PQconninfoFree);
    std::map<std::string, std::string> values;
    if (!options) {
        error = message ? TrimSpaces(message) : "cannot be read";
        PQfreemem(message);
        return values;
    }
    // The array ends at an entry with no keyword. Options without a value or with an empty value
    // are left out, so count() means the URI or libpq actually gave that option.
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val && *o->val)
            values[o->keyword] = o->val;
    return values;
}

std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    // An empty variable is treated like an unset one.
    return value && *value ? std::string(value) : std::move(fallback);
}

std::string SqliteArchiveDir(const std::string& dataPath, char separator) {
    return JoinPath(dataPath, Edition::ArchivePart, separator);
}

} // namespace

ArchiveLocation ArchiveLocationOf(const AppState& app) {
    ArchiveLocation location;
    const std::string& setting = app.Settings.Archive;
    // Any non-empty setting is taken as PostgreSQL, even if it is not a URI. Problem then says why
    // it cannot be used.
    if (!setting.empty()) {
        location.Engine = ArchiveEngine::Postgres;
        location.Uri = setting;
        location.Problem = ArchiveSettingProblem(setting);
        return location;
    }
    location.DataPath = app.Paths.DataPath;
    location.ArchiveDir = app.Paths.ArchiveDir;
    // A data folder of the installer's own choosing that is not there is mistyped or on
    // a drive not mounted: a new, empty archive there would hide the real one.
    location.MayCreateDataPath = app.Settings.DataPath == kDefaultDataPath;
    return location;
}

// For example, "sqlite:/srv/kelm" or "/srv/kelm" gives the data folder "/srv/kelm", with the
// detail folder joined below it.
ArchiveLocation ParseArchiveLocation(std::string_view text, char separator) {
    ArchiveLocation location;
    if (IsPgUri(text)) {
        location.Engine = ArchiveEngine::Postgres;
        location.Uri = std::string(text);
        location.Problem = ArchiveSettingProblem(location.Uri);
        return location;
    }
    if (StartsWithNoCase(text, kSqlitePrefix))
        text.remove_prefix(kSqlitePrefix.size());
    // A bare "sqlite:" leaves an empty text; the location is still filled, with Problem set.
    if (text.empty())
        location.Problem = "an archive is a data folder (sqlite:FOLDER) or a postgresql:// URI";
    location.DataPath = std::string(text);
    location.ArchiveDir = SqliteArchiveDir(location.DataPath, separator);
    // A folder named on the command line is never created.
    location.MayCreateDataPath = false;
    return location;
}

std::string ArchiveSettingProblem(const std::string& text) {
    if (text.empty())
        return {};
    // The length check comes first, so libpq never parses an oversized text.
    if (text.size() > kMaxArchiveSetting)
        return "the archive setting is " + std::to_string(text.size()) + " bytes long, more than the " +
               std::to_string(kMaxArchiveSetting) + " a connection text may have";
    // Before anything else: libpq's own words about a text it cannot read may quote it.
    if (SettingHoldsPassword(text))
        return std::string(IsPgUri(text) ? "the archive URI" : "the archive setting") +
               " holds a password, which is never kept in the settings: take it out and give it in "
               "~/.pgpass, a service file (?service=NAME) or the PGPASSWORD variable";
    if (!IsPgUri(text))
        return "the archive setting must be empty (the data folder) or a postgresql:// URI";
    std::string error;
    const auto options = UriOptions(text, error);
    if (!error.empty())
        return "the archive URI cannot be read: " + ShownValue(error, 200);
    // This runs after libpq has parsed the URI, so a password or sslpassword that libpq found
    // there is also refused.
    for (const char* key : kPasswordKeys)
        if (options.count(key))
            return "the archive setting holds a password, which is never kept in the settings";
    return {};
}

std::string ShownArchiveSetting(const std::string& text) {
    return ShownValue(SettingWithoutPassword(text), kShownArchiveSetting);
}

std::string DescribePgServer(const std::string& uri) {
    std::string error;
    // A URI that cannot be parsed leaves the options empty, so every part then comes from the
    // environment or the fallbacks.
    auto options = UriOptions(uri, error);
    const std::string user = options.count("user") ? options["user"] : EnvironmentOr("PGUSER", "");
    const std::string host =
        options.count("host")
            ? options["host"]
            : EnvironmentOr("PGHOST", options.count("hostaddr") ? options["hostaddr"] : "(local socket)");
    const std::string port = options.count("port") ? options["port"] : EnvironmentOr("PGPORT", "5432");
    // With no dbname and no PGDATABASE, the user name stands as the database.
    const std::string db = options.count("dbname") ? options["dbname"] : EnvironmentOr("PGDATABASE", user);
    // When a service is named, it alone is reported, in place of the host, port and database.
    if (options.count("service"))
        return "service " + ShownValue(options["service"]);
    return ShownValue(host) + ":" + ShownValue(port) + "/" + ShownValue(db);
}

std::string DescribeArchive(const ArchiveLocation& location) {
    switch (location.Engine) {
    case ArchiveEngine::Sqlite:
        return "the SQLite archive in " + location.DataPath;
    case ArchiveEngine::Postgres:
        return "the PostgreSQL server " + DescribePgServer(location.Uri);
    }
    return {};
}
