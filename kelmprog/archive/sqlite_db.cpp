#include "archive/sqlite_db.h"

#include <sqlite3.h>

namespace {

// Another program held the files longer than the busy time-out: the work may go again.
ArchiveRetry RetryOf(sqlite3* db) {
    const int primary = db ? sqlite3_extended_errcode(db) & 0xFF : SQLITE_NOMEM;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? ArchiveRetry::AfterPause
                                                              : ArchiveRetry::Never;
}

[[noreturn]] void Throw(sqlite3* db, const char* what) {
    throw ArchiveError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"), RetryOf(db));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        Fail("prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::Fail(const char* what) const {
    Throw(m_db, what);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        Fail("bind");
}

void SqliteStatement::BindDouble(int index, double value) {
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        Fail("bind");
}

void SqliteStatement::BindUtf8(int index, std::string_view utf8) {
    if (sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail("bind");
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        Fail("bind");
}

bool SqliteStatement::Step() {
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    }
    Fail("step");
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::Double(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::string_view SqliteStatement::Utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return {};
    return std::string_view(text, std::size_t(sqlite3_column_bytes(m_stmt, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqliteDb::SqliteDb(const std::string& path, Open open) {
    // A connection serves one operation on one thread: no locking inside SQLite is needed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (open == Open::Create)
        flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = std::string("open ") + path + ": " + sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ArchiveError(message);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDb::~SqliteDb() {
    sqlite3_close_v2(m_db);
}

Statement SqliteDb::Prepare(std::string_view sql) {
    return Statement(std::make_unique<SqliteStatement>(m_db, sql));
}

void SqliteDb::Exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw ArchiveError(message, RetryOf(m_db));
    }
}
