/*
 * Connects the archive to a PostgreSQL server through libpq. Each PgDb takes a connection from a
 * process-wide pool that holds at most one connection per URI and at most four URIs, or it
 * connects anew. Its destructor puts the connection back only when it is idle and belongs to this
 * process. Prepare turns SQL text into a named server-side statement, cached on the connection.
 * PgStatement binds every parameter as text, runs on the first Step and walks the rows of the
 * result. Failed statements become ArchiveError, with a retry class taken from the SQLSTATE.
 */
#include "archive/pg_db.h"

#include "archive/archive_location.h"
#include "common/text.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

// One server connection with the statements prepared on it. It belongs to the process
// that opened it: a child made by fork() shares its socket and must neither use nor close it.
struct PgConnection {
    PGconn* Conn = nullptr;
    // The opening process's id; comparing it with getpid() tells a forked child that this
    // connection is not its own.
    pid_t Owner = getpid();
    // Server-side prepared statements belong to one session, so the cache lives with the
    // connection, and a connection taken back from the pool skips preparing again.
    std::unordered_map<std::string, std::string> Prepared; // statement text -> name

    PgConnection() = default;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection() {
        if (Conn && Owner == getpid())
            PQfinish(Conn);
    }
    // Requiring an idle transaction status keeps a connection left inside a transaction from being
    // pooled or reused.
    bool Usable() {
        // Reads what the server sent meanwhile (a shutdown notice, a dropped socket).
        return Owner == getpid() && PQconsumeInput(Conn) == 1 && PQstatus(Conn) == CONNECTION_OK &&
               PQtransactionStatus(Conn) == PQTRANS_IDLE;
    }
};

namespace {

// Given as text because libpq takes every connection keyword as a string.
constexpr const char* kConnectTimeoutSeconds = "5";
constexpr std::size_t kKeptConnections = 4;

// The first line of libpq's message, without its severity word.
std::string FirstLine(const char* message) {
    std::string text = message ? message : "";
    // With no newline, find gives npos and the whole text is kept; "ERROR:  duplicate key\nDETAIL:
    // ..." becomes "duplicate key".
    text = text.substr(0, text.find('\n'));
    for (const char* prefix : {"ERROR:  ", "FATAL:  "})
        if (text.starts_with(prefix))
            text = text.substr(std::string_view(prefix).size());
    return TrimSpaces(text);
}

// Falls back to the URI's description when there is no connection or libpq reports no host; an
// empty port shows as 5432.
std::string ServerOf(PGconn* conn, const std::string& uri) {
    const char* host = conn ? PQhost(conn) : nullptr;
    const char* port = conn ? PQport(conn) : nullptr;
    const char* db = conn ? PQdb(conn) : nullptr;
    if (!host || !*host || !db)
        return DescribePgServer(uri);
    return std::string(host) + ":" + (port && *port ? port : "5432") + "/" + db;
}

// Deadlocks and serialization failures pick a victim that may simply go again; a unique
// name or code taken by another workstation meanwhile is an answer to look at afresh.
ArchiveRetry RetryOf(std::string_view sqlState) {
    if (sqlState == "40P01" || sqlState == "40001")
        return ArchiveRetry::AfterPause;
    if (sqlState == "23505")
        return ArchiveRetry::LookAgain;
    return ArchiveRetry::Never;
}

// The failure of a statement, as the server explained it; the result is freed.
[[noreturn]] void ThrowFailure(PGconn* conn, PGresult* result, const std::string& server) {
    // Message and SQLSTATE are copied out before PQclear frees the result they point into.
    const std::string message = FirstLine(PQresultErrorMessage(result));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string sqlState = state ? state : "";
    PQclear(result);
    // A dropped connection is reported as a lost server, not with the statement's SQLSTATE.
    if (PQstatus(conn) != CONNECTION_OK)
        throw ArchiveError("lost the archive server " + server + ": " + message);
    throw ArchiveError(message, RetryOf(sqlState), sqlState);
}

// Take removes the entry, so no two PgDb objects ever hold the same kept connection at once.
struct KeptConnections {
    std::mutex Lock;
    // Dropped connections of a forked child are left alone (their socket is the parent's).
    std::map<std::string, std::shared_ptr<PgConnection>> ByUri;

    std::shared_ptr<PgConnection> Take(const std::string& uri) {
        std::lock_guard<std::mutex> hold(Lock);
        const auto it = ByUri.find(uri);
        if (it == ByUri.end())
            return nullptr;
        std::shared_ptr<PgConnection> c = std::move(it->second);
        ByUri.erase(it);
        // A forked child's copy is dropped from the pool; the caller then connects anew.
        if (c->Owner != getpid()) {
            c->Conn = nullptr; // never the parent's socket
            return nullptr;
        }
        return c;
    }
    void Keep(const std::string& uri, std::shared_ptr<PgConnection> c) {
        std::lock_guard<std::mutex> hold(Lock);
        // When four URIs are kept and a new one arrives, the first in map order is evicted (the
        // lowest URI, not the least recently used), which closes it once no one else holds it.
        if (ByUri.size() >= kKeptConnections && !ByUri.count(uri))
            ByUri.erase(ByUri.begin());
        ByUri[uri] = std::move(c);
    }
    void Clear() {
        std::lock_guard<std::mutex> hold(Lock);
        for (auto& [uri, c] : ByUri)
            if (c->Owner != getpid())
                c->Conn = nullptr;
        ByUri.clear();
    }
};

KeptConnections& Kept() {
    static KeptConnections kept;
    return kept;
}

std::shared_ptr<PgConnection> Connect(const std::string& uri) {
    // The URI's own settings win over the first two; the encoding is always ours.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {kConnectTimeoutSeconds, "kelm", uri.c_str(), "UTF8", nullptr};
    auto c = std::make_shared<PgConnection>();
    c->Conn = PQconnectdbParams(keys, values, 1);
    if (!c->Conn)
        throw ArchiveError("cannot reach the archive server " + DescribePgServer(uri) + ": out of memory");
    // libpq returns a connection object even when connecting fails; throwing here drops c, and its
    // destructor finishes that object.
    if (PQstatus(c->Conn) != CONNECTION_OK)
        throw ArchiveError("cannot reach the archive server " + ServerOf(c->Conn, uri) + ": " +
                           FirstLine(PQerrorMessage(c->Conn)));
    // The server's notices ("relation already exists, skipping") are not for the user;
    // libpq would print them on standard error.
    PQsetNoticeProcessor(
        c->Conn, [](void*, const char*) {}, nullptr);
    // Dates cross as ISO text whatever the server's own default.
    PGresult* set = PQexec(c->Conn, "SET datestyle = 'ISO, YMD'");
    const bool ok = PQresultStatus(set) == PGRES_COMMAND_OK;
    PQclear(set);
    if (!ok)
        throw ArchiveError("archive server " + ServerOf(c->Conn, uri) + ": " +
                           FirstLine(PQerrorMessage(c->Conn)));
    return c;
}

// The highest $n of a statement: how many parameters it takes.
int ParameterCount(std::string_view sql) {
    // The count goes to PQprepare with no parameter types, so the server infers them; for "a = $1
    // AND b = $2 OR c = $1" it is 2.
    int highest = 0;
    for (std::size_t i = 0; i + 1 < sql.size(); ++i) {
        if (sql[i] != '$')
            continue;
        int n = 0;
        const auto [end, error] = std::from_chars(sql.data() + i + 1, sql.data() + sql.size(), n);
        if (error == std::errc())
            highest = std::max(highest, n);
        // On success this moves i past the digits; when no digit follows the '$', from_chars
        // leaves end at the digit's place, so i stays at the '$' and the loop simply moves on.
        i = std::size_t(end - sql.data()) - 1;
    }
    return highest;
}

class PgStatement : public StatementImpl {
public:
    // Parameters start unset, which Execute sends as SQL NULL unless they are bound.
    PgStatement(PGconn* conn, std::string name, int parameters, std::string server)
        : m_conn(conn), m_name(std::move(name)), m_params(std::size_t(parameters)),
          m_server(std::move(server)) {}
    ~PgStatement() override { PQclear(m_result); }

    void BindInt(int index, std::int64_t value) override { Set(index, std::to_string(value)); }
    void BindDouble(int index, double value) override {
        char text[32];
        // Seventeen digits bring every double back as it was.
        const auto [end, error] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
        // If the conversion fails, an empty text is bound.
        Set(index, std::string(text, error == std::errc() ? end : text));
    }
    void BindUtf8(int index, std::string_view utf8) override { Set(index, std::string(utf8)); }
    void BindNull(int index) override { At(index).reset(); }

    // The first Step runs the statement and holds the whole result; m_row starts at -1, so three
    // rows give true, true, true, then false.
    bool Step() override {
        if (!m_result)
            Execute();
        return ++m_row < PQntuples(m_result);
    }
    // Bound values are cleared as well, so running the statement again needs every parameter bound
    // anew.
    void Reset() override {
        PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        for (auto& p : m_params)
            p.reset();
    }

    std::int64_t Int(int column) const override {
        const std::string_view text = Utf8(column);
        // Logical columns and conditions come back as t and f.
        if (text == "t")
            return 1;
        if (text == "f")
            return 0;
        std::int64_t value = 0;
        // Parsing stops at the first non-digit and failures leave 0: "12abc" reads as 12, "" as 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    double Double(int column) const override {
        const std::string text(Utf8(column));
        return std::strtod(text.c_str(), nullptr);
    }
    std::string_view Utf8(int column) const override {
        if (IsNull(column))
            return {};
        return std::string_view(PQgetvalue(m_result, m_row, column),
                                std::size_t(PQgetlength(m_result, m_row, column)));
    }
    bool IsNull(int column) const override {
        // Before the first Step or past the last column, a value counts as null, so Utf8 returns
        // empty instead of reading the result out of range.
        return !m_result || m_row < 0 || column >= PQnfields(m_result) ||
               PQgetisnull(m_result, m_row, column);
    }

private:
    PGconn* m_conn;
    std::string m_name;
    std::vector<std::optional<std::string>> m_params;
    std::string m_server;
    PGresult* m_result = nullptr;
    int m_row = -1;

    // Indexes are 1-based, like $1 in the SQL text.
    std::optional<std::string>& At(int index) {
        if (index < 1 || std::size_t(index) > m_params.size())
            throw ArchiveError("bind: no parameter " + std::to_string(index));
        return m_params[std::size_t(index - 1)];
    }
    void Set(int index, std::string value) { At(index) = std::move(value); }

    void Execute() {
        std::vector<const char*> values;
        values.reserve(m_params.size());
        for (const auto& p : m_params)
            values.push_back(p ? p->c_str() : nullptr);
        m_result =
            PQexecPrepared(m_conn, m_name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(m_result);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
            return;
        // m_result is cleared before the throw, so the destructor does not free it a second time
        // (ThrowFailure frees it) and a later Step executes again.
        PGresult* failed = std::exchange(m_result, nullptr);
        ThrowFailure(m_conn, failed, m_server);
    }
};

} // namespace

PgDb::PgDb(const std::string& uri) : m_uri(uri) {
    if (const std::string problem = ArchiveSettingProblem(uri); !problem.empty())
        throw ArchiveError(problem);
    m_connection = Kept().Take(uri);
    // A taken connection that is no longer usable is dropped here, and its destructor closes it.
    if (!m_connection || !m_connection->Usable())
        m_connection = Connect(uri);
}

PgDb::~PgDb() {
    // A connection that is busy or broken is not pooled; it closes when its last holder lets it
    // go.
    if (m_connection && m_connection->Usable())
        Kept().Keep(m_uri, std::move(m_connection));
}

std::string PgDb::Server() const {
    return ServerOf(m_connection->Conn, m_uri);
}

void PgDb::ForgetConnections() {
    Kept().Clear();
}

Statement PgDb::Prepare(std::string_view sql) {
    PGconn* conn = m_connection->Conn;
    const std::string text(sql);
    const int parameters = ParameterCount(text);
    auto& prepared = m_connection->Prepared;
    auto it = prepared.find(text);
    if (it == prepared.end()) {
        // Names k1, k2 and so on never repeat on one connection, because its cache only grows. A
        // failed prepare throws before the entry is added, so the next Prepare tries again.
        const std::string name = "k" + std::to_string(prepared.size() + 1);
        PGresult* result = PQprepare(conn, name.c_str(), text.c_str(), parameters, nullptr);
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            ThrowFailure(conn, result, Server());
        PQclear(result);
        it = prepared.emplace(text, name).first;
    }
    // The statement keeps the raw PGconn pointer, so it must not outlive this PgDb's connection.
    return Statement(std::make_unique<PgStatement>(conn, it->second, parameters, Server()));
}

void PgDb::Exec(std::string_view sql) {
    PGconn* conn = m_connection->Conn;
    // Runs unprepared and without parameters; both command and row results count as success.
    PGresult* result = PQexec(conn, std::string(sql).c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ThrowFailure(conn, result, Server());
    PQclear(result);
}
