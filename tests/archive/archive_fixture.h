#pragma once
#include "app/workspace.h"
#include "archive/archive_db.h"
#include "archive/archive_schema.h"
#include "archive/archive_session.h"
#include "tests/archive/pg_test_server.h"
#include "tests/archive/scratch_dir.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A workspace on an archive of its own, English texts, the built-in device-type names, a
// reset image and a variant A customer at firmware 1.00. SQLite: the files of a fresh data
// folder. PostgreSQL: a fresh schema on the test server (the data folder is still there,
// for what else the workspace keeps in it).
class ArchiveTest : public ::testing::Test {
protected:
    explicit ArchiveTest(ArchiveEngine engine = ArchiveEngine::Sqlite);
    ~ArchiveTest() override;
    // Skips (or fails, where the server is required) a test on PostgreSQL without a server.
    void SetUp() override;

    ArchiveEngine engine;
    ScratchDir dir;
    RecordingUi ui;
    Workspace ws;

    // Makes the current customer a fresh one with these particulars.
    void SetCustomer(const std::string& name, const std::string& code, std::uint8_t tipo = 21);
    // Stores the current customer (answering Yes to an overwrite question) and returns its serial.
    int Store(const std::string& note = "");
    // A master row written straight into the table, as the maker's other programs do.
    int InsertMasterRow(const std::string& name, const std::string& code, int tipo);
    // A session on the archive, tables created when missing.
    std::unique_ptr<ArchiveSession> Session();
    // Runs SQL on the archive. Written for SQLite (the detail tables as "arc.", parameters
    // as ?1); on PostgreSQL the schema prefixes go and the parameters become $1.
    void Sql(const std::string& sql);
    // Rows of a table, all of them or those of one serial.
    int Rows(ArchiveTable table, int serial = -1);
    // An integer read by a query with one parameter, the serial.
    std::int64_t QueryInt(const std::string& sql, int serial);
    // The same, as text.
    std::string QueryText(const std::string& sql, int serial);
    // Points the workspace at a new, empty archive (a data folder or a schema of its own).
    void UseFreshArchive();
    // The text of the last message shown, empty when none.
    std::string LastMessage() const;
    // The statement in the engine's spelling.
    std::string Dialect(const std::string& sql) const;
    // Points the workspace at the archive of another fixture's data folder or schema.
    std::string ArchiveSetting() const;

private:
    std::unique_ptr<PgTestSchema> m_schema;
    std::vector<std::unique_ptr<ScratchDir>> m_freshDirs;
    std::vector<std::unique_ptr<PgTestSchema>> m_freshSchemas;
};

// The same tests on both engines: derive a fixture from this and instantiate it with
// KELM_ON_BOTH_ENGINES(Fixture).
class EngineTest : public ArchiveTest, public ::testing::WithParamInterface<ArchiveEngine> {
protected:
    EngineTest() : ArchiveTest(GetParam()) {}
};

std::string EngineName(const ::testing::TestParamInfo<ArchiveEngine>& info);

// Runs work in `count` child processes (as many workstations) that start together; true
// when all of them ended with 0, that is, when work returned true in each.
bool RunInProcesses(int count, const std::function<bool(int process)>& work);

#define KELM_ON_BOTH_ENGINES(fixture)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture,                                                               \
                             ::testing::Values(ArchiveEngine::Sqlite, ArchiveEngine::Postgres), EngineName)
