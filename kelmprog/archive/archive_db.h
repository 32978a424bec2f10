#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct ArchiveSql;

// What a failed statement means for its transaction when tried once more.
enum class ArchiveRetry {
    Never,      // the same work would fail the same way
    AfterPause, // another writer was in the way (a deadlock, a serialization failure, a
                // lock still held): a short pause and the whole transaction again
    LookAgain,  // a unique name or code was taken meanwhile: decide again from what is there
};

// Any failure of the archive's storage, in the engine's own words; operations catch it
// at their edge and show it through the Ui seam. SqlState is the server's five-character
// code (PostgreSQL), empty for SQLite and for our own failures.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const std::string& message, ArchiveRetry retry = ArchiveRetry::Never,
                          std::string sqlState = {})
        : std::runtime_error(message), m_retry(retry), m_sqlState(std::move(sqlState)) {}
    ArchiveRetry Retry() const { return m_retry; }
    const std::string& SqlState() const { return m_sqlState; }

private:
    ArchiveRetry m_retry;
    std::string m_sqlState;
};

// The two places an archive can live: SQLite files in the data folder (the default) or
// a PostgreSQL server shared by a team's workstations.
enum class ArchiveEngine { Sqlite, Postgres };

// What one engine does for a prepared statement. Parameters are numbered from 1,
// columns from 0; texts cross as UTF-8.
class StatementImpl {
public:
    virtual ~StatementImpl() = default;
    virtual void BindInt(int index, std::int64_t value) = 0;
    virtual void BindDouble(int index, double value) = 0;
    virtual void BindUtf8(int index, std::string_view utf8) = 0;
    virtual void BindNull(int index) = 0;
    virtual bool Step() = 0;
    virtual void Reset() = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Double(int column) const = 0;
    // Empty for NULL; valid until the next Step or Reset.
    virtual std::string_view Utf8(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
};

// One prepared statement of either engine. The core's Windows-1252 texts are bound as
// UTF-8 and read back as Windows-1252, so the tables hold ordinary UTF-8 text. Every
// value travels as a bound parameter; statements are constants of the program.
class Statement {
public:
    explicit Statement(std::unique_ptr<StatementImpl> impl) : m(std::move(impl)) {}

    Statement& BindInt(int index, std::int64_t value) {
        m->BindInt(index, value);
        return *this;
    }
    Statement& BindDouble(int index, double value) {
        m->BindDouble(index, value);
        return *this;
    }
    Statement& BindAnsi(int index, std::string_view cp1252);
    // For what is UTF-8 already, such as file paths or a text copied between archives.
    Statement& BindUtf8(int index, std::string_view utf8) {
        m->BindUtf8(index, utf8);
        return *this;
    }
    Statement& BindNull(int index) {
        m->BindNull(index);
        return *this;
    }

    // Runs to the next row: true while there is one.
    bool Step() { return m->Step(); }
    // Runs a statement that returns no rows (or whose rows do not matter).
    void Run();
    void Reset() { m->Reset(); }

    // NULL reads as 0 or the empty text.
    std::int64_t Int(int column) const { return m->Int(column); }
    double Double(int column) const { return m->Double(column); }
    std::string Ansi(int column) const;
    std::string_view Utf8(int column) const { return m->Utf8(column); }
    bool IsNull(int column) const { return m->IsNull(column); }

private:
    std::unique_ptr<StatementImpl> m;
};

// An open connection to an archive of either engine.
class ArchiveDb {
public:
    virtual ~ArchiveDb() = default;
    virtual ArchiveEngine Engine() const = 0;
    virtual Statement Prepare(std::string_view sql) = 0;
    // Runs constant SQL: one or more statements, no parameters, no rows wanted.
    virtual void Exec(std::string_view sql) = 0;
    // Value of the first column of the first row of a constant query, as UTF-8 text.
    std::string QueryText(std::string_view sql);
    // The engine's spelling of every statement the archive runs.
    const ArchiveSql& Sql() const;
};

// A transaction that rolls back unless committed; its destructor never throws.
// Read: one consistent view of the archive for its whole length, so a customer is never
// read half from one store and half from another. Write: on SQLite the write lock of both
// files, taken at once, before anything is read that the write depends on, so two writers
// follow one another; on PostgreSQL each statement sees what is committed when it runs,
// and writers keep apart through the rows they lock (customer_master.cpp).
class ArchiveTransaction {
public:
    enum class Kind { Read, Write };
    ArchiveTransaction(ArchiveDb& db, Kind kind);
    ~ArchiveTransaction();
    ArchiveTransaction(ArchiveTransaction&& other) noexcept : m_db(other.m_db), m_open(other.m_open) {
        other.m_open = false;
    }
    ArchiveTransaction(const ArchiveTransaction&) = delete;
    ArchiveTransaction& operator=(const ArchiveTransaction&) = delete;
    void Commit();

private:
    ArchiveDb& m_db;
    bool m_open = true;
};

// A part of a transaction that can be undone alone (one customer of a copy).
class ArchiveSavepoint {
public:
    explicit ArchiveSavepoint(ArchiveDb& db);
    ~ArchiveSavepoint();
    ArchiveSavepoint(const ArchiveSavepoint&) = delete;
    ArchiveSavepoint& operator=(const ArchiveSavepoint&) = delete;
    void Release();

private:
    ArchiveDb& m_db;
    bool m_open = true;
};
