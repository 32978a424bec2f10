#include "archive/archive_location.h"

#include "base/app_state.h"
#include "base/edition.h"
#include "common/text.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
constexpr const char* kPasswordKeys[] = {"password", "sslpassword"};

bool IsPgUri(std::string_view text) {
    return StartsWithNoCase(text, "postgresql://") || StartsWithNoCase(text, "postgres://");
}

// The options libpq reads from a URI; empty with `error` set when it cannot read it.
std::map<std::string, std::string> UriOptions(const std::string& uri, std::string& error) {
    char* message = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(uri.c_str(), &message), PQconninfoFree);
    std::map<std::string, std::string> values;
    if (!options) {
        error = message ? TrimSpaces(message) : "cannot be read";
        PQfreemem(message);
        return values;
    }
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o)
        if (o->val && *o->val)
            values[o->keyword] = o->val;
    return values;
}

std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::move(fallback);
}

std::string SqliteArchiveDir(const std::string& dataPath, char separator) {
    return JoinPath(dataPath, Edition::ArchivePart, separator);
}

} // namespace

ArchiveLocation ArchiveLocationOf(const AppState& app) {
    ArchiveLocation location;
    const std::string& setting = app.Settings.Archive;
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
    if (text.empty())
        location.Problem = "an archive is a data folder (sqlite:FOLDER) or a postgresql:// URI";
    location.DataPath = std::string(text);
    location.ArchiveDir = SqliteArchiveDir(location.DataPath, separator);
    location.MayCreateDataPath = false;
    return location;
}

std::string ArchiveSettingProblem(const std::string& text) {
    if (text.empty())
        return {};
    if (!IsPgUri(text))
        return "the archive setting must be empty (the data folder) or a postgresql:// URI";
    std::string error;
    const auto options = UriOptions(text, error);
    if (!error.empty())
        return "the archive URI cannot be read: " + error;
    for (const char* key : kPasswordKeys)
        if (options.count(key))
            return "the archive URI holds a password, which is never kept in the settings: take it out and "
                   "give it in ~/.pgpass, a service file (?service=NAME) or the PGPASSWORD variable";
    return {};
}

std::string UriWithoutPassword(const std::string& uri) {
    if (!IsPgUri(uri))
        return uri;
    const std::size_t authority = uri.find("://") + 3;
    std::size_t end = uri.find_first_of("/?", authority);
    if (end == std::string::npos)
        end = uri.size();
    std::string result = uri.substr(0, authority);
    const std::string hostPart = uri.substr(authority, end - authority);
    const std::size_t at = hostPart.rfind('@');
    if (at != std::string::npos) {
        const std::string user = hostPart.substr(0, at);
        result += user.substr(0, user.find(':')) + hostPart.substr(at);
    } else {
        result += hostPart;
    }
    const std::size_t query = uri.find('?', end);
    result += uri.substr(end, (query == std::string::npos ? uri.size() : query) - end);
    if (query == std::string::npos)
        return result;
    std::string kept;
    std::size_t from = query + 1;
    while (from <= uri.size()) {
        std::size_t next = uri.find('&', from);
        if (next == std::string::npos)
            next = uri.size();
        const std::string pair = uri.substr(from, next - from);
        const std::string key = pair.substr(0, pair.find('='));
        bool secret = false;
        for (const char* k : kPasswordKeys)
            secret = secret || EqualsNoCase(key, k);
        if (!secret && !pair.empty())
            kept += (kept.empty() ? "" : "&") + pair;
        from = next + 1;
    }
    return kept.empty() ? result : result + "?" + kept;
}

std::string DescribePgServer(const std::string& uri) {
    std::string error;
    auto options = UriOptions(uri, error);
    const std::string user = options.count("user") ? options["user"] : EnvironmentOr("PGUSER", "");
    const std::string host =
        options.count("host")
            ? options["host"]
            : EnvironmentOr("PGHOST", options.count("hostaddr") ? options["hostaddr"] : "(local socket)");
    const std::string port = options.count("port") ? options["port"] : EnvironmentOr("PGPORT", "5432");
    const std::string db = options.count("dbname") ? options["dbname"] : EnvironmentOr("PGDATABASE", user);
    if (options.count("service"))
        return "service " + options["service"];
    return host + ":" + port + "/" + db;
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
