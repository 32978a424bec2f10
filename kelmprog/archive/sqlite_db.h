#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Any failure of the archive's storage, with SQLite's own words; operations catch it
// at their edge and show it through the Ui seam.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Texts cross here: the core's Windows-1252 bytes are bound
// as UTF-8 and read back as Windows-1252, so the tables hold ordinary UTF-8 text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers them.
    SqliteStatement& BindInt(int index, std::int64_t value);
    SqliteStatement& BindDouble(int index, double value);
    SqliteStatement& BindAnsi(int index, std::string_view cp1252);
    // For what is UTF-8 already, such as file paths.
    SqliteStatement& BindUtf8(int index, std::string_view utf8);
    SqliteStatement& BindNull(int index);

    // Runs to the next row: true while there is one.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    // Columns are numbered from 0. NULL reads as 0 or the empty text.
    std::int64_t Int(int column) const;
    double Double(int column) const;
    std::string Ansi(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    [[noreturn]] void Fail(const char* what) const;
};

// An open database connection, closed on destruction.
class SqliteDb {
public:
    // Opens (creating when missing) the file at path.
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* Handle() const { return m_db; }
    // Runs constant SQL (one or more statements, no parameters).
    void Exec(const char* sql);
    // Value of the first column of the first row of a constant query, as text.
    std::string QueryText(const char* sql);
    std::int64_t LastInsertRowId() const;

private:
    sqlite3* m_db = nullptr;
};

// A transaction that rolls back unless committed; its destructor never throws.
class SqliteTransaction {
public:
    enum class Kind { Read, Write };
    SqliteTransaction(SqliteDb& db, Kind kind);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteDb& m_db;
    bool m_open = true;
};
