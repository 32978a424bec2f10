#pragma once
#include <optional>
#include <string>

// The throw-away PostgreSQL server of the test run (started by CTest once for every test
// that needs it, see tests/archive/CMakeLists.txt), or one started for this process when
// a test program runs on its own. nullopt when the server programs are not installed;
// the tests on PostgreSQL then skip, unless KELM_REQUIRE_PG=1 asks them to fail.
std::optional<std::string> TestPgServerUri();

// Whether a missing server is a failure rather than a skip (KELM_REQUIRE_PG=1).
bool PgServerRequired();

// A schema of its own on the test server for one test: the archive's tables are created
// in it, and it is dropped at the end with everything in it. Empty uri when there is no server.
class PgTestSchema {
public:
    PgTestSchema();
    ~PgTestSchema();
    PgTestSchema(const PgTestSchema&) = delete;
    PgTestSchema& operator=(const PgTestSchema&) = delete;

    // A connection URI whose search path is this schema.
    const std::string& uri() const { return m_uri; }
    const std::string& name() const { return m_name; }

private:
    std::string m_server;
    std::string m_name;
    std::string m_uri;
};
