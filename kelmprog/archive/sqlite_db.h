/*
 * The SQLite side of the archive's database interface. SqliteDb holds one connection and hands out
 * statements through Prepare, and each SqliteStatement keeps that connection's raw handle. A
 * statement is bound by index, advanced with Step and read by column, in the calls StatementImpl
 * declares.
 */
#pragma once
#include "archive/archive_db.h"

#include <cstdint>
#include <string>
#include <string_view>

// These forward declarations keep the SQLite header out of every file that includes this one.
struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on SQLite.
class SqliteStatement : public StatementImpl {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindInt(int index, std::int64_t value) override;
    void BindDouble(int index, double value) override;
    void BindUtf8(int index, std::string_view utf8) override;
    void BindNull(int index) override;
    bool Step() override;
    void Reset() override;
    std::int64_t Int(int column) const override;
    double Double(int column) const override;
    std::string_view Utf8(int column) const override;
    bool IsNull(int column) const override;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    // Declared noreturn, so a caller needs no code after a call to it.
    [[noreturn]] void Fail(const char* what) const;
};

// An open SQLite database connection, closed on destruction.
class SqliteDb : public ArchiveDb {
public:
    enum class Open { Existing, Create };
    // Opens the file at path; Existing never creates it (a missing file is an error).
    explicit SqliteDb(const std::string& path, Open open = Open::Create);
    ~SqliteDb() override;
    // Copying is deleted because a copy would share the connection that the destructor closes.
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    ArchiveEngine Engine() const override { return ArchiveEngine::Sqlite; }
    Statement Prepare(std::string_view sql) override;
    void Exec(std::string_view sql) override;

    // The raw handle stays owned by this object and is valid only while it lives.
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};
