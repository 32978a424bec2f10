#pragma once
#include "app/workspace.h"
#include "archive/archive_schema.h"
#include "archive/sqlite_db.h"
#include "tests/archive/scratch_dir.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A workspace on an archive in a fresh folder, English texts, the built-in device-type
// names, a reset image and a variant A customer at firmware 1.00.
class ArchiveTest : public ::testing::Test {
protected:
    ArchiveTest();

    ScratchDir dir;
    RecordingUi ui;
    Workspace ws;

    // Makes the current customer a fresh one with these particulars.
    void SetCustomer(const std::string& name, const std::string& code, std::uint8_t tipo = 21);
    // Stores the current customer (answering Yes to an overwrite question) and returns its serial.
    int Store(const std::string& note = "");
    // A master row written straight into the table, as the maker's other programs do.
    int InsertMasterRow(const std::string& name, const std::string& code, int tipo);
    // Runs constant SQL on the archive (detail file attached as "arc").
    void Sql(const char* sql);
    // Rows of a table, all of them or those of one serial.
    int Rows(ArchiveTable table, int serial = -1);
    // An integer read by a query with one parameter, the serial.
    std::int64_t QueryInt(const char* sql, int serial);
    // The text of the last message shown, empty when none.
    std::string LastMessage() const;
};
