#pragma once
#include "archive/archive_db.h"

#include <memory>
#include <string>

struct PgConnection;

// A connection to a PostgreSQL archive through libpq. Connections are kept for the next
// operation of the same process (one per server address), so an operation costs no new
// server process; a connection that was lost is replaced on the next use. Every
// statement is prepared once per connection and runs with bound parameters, in text form.
class PgDb : public ArchiveDb {
public:
    // Connects (or takes the kept connection) to the server the URI names; a URI holding
    // a password is refused before anything is sent. Throws ArchiveError naming the server.
    explicit PgDb(const std::string& uri);
    ~PgDb() override;
    PgDb(const PgDb&) = delete;
    PgDb& operator=(const PgDb&) = delete;

    ArchiveEngine Engine() const override { return ArchiveEngine::Postgres; }
    Statement Prepare(std::string_view sql) override;
    void Exec(std::string_view sql) override;

    // "host:port/database" of this connection, never its password.
    std::string Server() const;

    // Drops the connections kept for later (tests and a changed setting).
    static void ForgetConnections();

private:
    std::string m_uri;
    std::shared_ptr<PgConnection> m_connection;
};
