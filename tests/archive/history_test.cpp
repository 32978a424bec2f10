// Every store keeps the configuration it stored as a version of the customer's history,
// in the store's own transaction, on both engines.
#include "archive/customer_history.h"
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "archive/schema_migration.h"
#include "archive/version_restore.h"
#include "base/texts.h"
#include "base/workstation.h"
#include "config/image.h"
#include "config/image_origin.h"
#include "tests/archive/archive_fixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class HistoryTest : public EngineTest {
protected:
    std::vector<VersionInfo> Versions(int serial) {
        auto versions = ListVersions(ws, ui, serial);
        EXPECT_TRUE(versions) << LastMessage();
        return versions.value_or(std::vector<VersionInfo>{});
    }
    std::vector<std::int64_t> Numbers(int serial) {
        std::vector<std::int64_t> numbers;
        for (const VersionInfo& v : Versions(serial))
            numbers.push_back(v.Number);
        return numbers;
    }
    // Stores the working configuration with its first phone number set to `number`.
    int StoreNumber(const std::string& number, std::optional<ConfigurationCause> origin = std::nullopt) {
        ws.Image.NumeriTelefonici[0].Numero = number;
        if (origin)
            NoteImageOrigin(ws, *origin);
        return Store("note " + number);
    }
};
KELM_ON_BOTH_ENGINES(HistoryTest);

TEST_P(HistoryTest, EveryStoreKeepsAVersionWithItsCauseNewestFirst) {
    struct Case {
        const char* number;
        std::optional<ConfigurationCause> origin;
        bool editedAfter; // the installer changed the image after it came
        VersionCause cause;
    };
    const Case cases[] = {
        {"100", std::nullopt, false, VersionCause::Edit},
        {"101", ConfigurationCause::Download, false, VersionCause::Download},
        {"102", ConfigurationCause::Upload, false, VersionCause::Upload},
        {"103", ConfigurationCause::Import, false, VersionCause::Import},
        {"104", ConfigurationCause::Download, true, VersionCause::Edit},
    };
    SetCustomer("Rossi", "0001", 22);
    int serial = 0;
    std::vector<Tag_GlobalBuffer> stored;
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
    for (const Case& c : cases) {
        ws.Image.NumeriTelefonici[0].Numero = c.number;
        if (c.origin)
            NoteImageOrigin(ws, *c.origin);
        if (c.editedAfter)
            ws.Image.Opzioni.Prefisso = "edited";
        serial = Store(std::string("note ") + c.number);
        stored.push_back(ws.Image);
    }
    const std::vector<VersionInfo> versions = Versions(serial);
    ASSERT_EQ(versions.size(), std::size(cases));
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const VersionInfo& v = versions[versions.size() - 1 - i];
        SCOPED_TRACE(cases[i].number);
        EXPECT_EQ(v.Number, std::int64_t(i + 1));
        EXPECT_EQ(v.Cause, cases[i].cause);
        ASSERT_TRUE(v.Moment);
        EXPECT_GE(*v.Moment, before);
        EXPECT_EQ(v.Workstation, WorkstationName());
        EXPECT_EQ(v.User, UserName());
        const auto version = ReadVersion(ws, ui, serial, v.Number);
        ASSERT_TRUE(version) << LastMessage();
        EXPECT_EQ(version->Image, stored[i]);
        EXPECT_EQ(version->Note, std::string("note ") + cases[i].number);
        EXPECT_EQ(version->Customer->Nome.str(), "Rossi");
        EXPECT_EQ(version->Customer->TipoCentrale, 22);
    }
}

TEST_P(HistoryTest, ARestoreBringsTheVersionBackAsANewVersionAndKeepsTheParticulars) {
    SetCustomer("Rossi", "0001");
    const int serial = StoreNumber("111");
    const Tag_GlobalBuffer first = ws.Image;
    ws.CurrentCustomer.Comune = "Torino";
    StoreNumber("222");

    ASSERT_TRUE(RestoreVersion(ws, ui, serial, 1)) << LastMessage();
    EXPECT_EQ(ws.Image, first);
    EXPECT_EQ(ws.CurrentCustomer.Comune, "Torino");
    ResetImage(ws, false);
    ASSERT_TRUE(LoadCustomer(ws, ui, serial));
    EXPECT_EQ(ws.Image, first);
    EXPECT_EQ(LoadCustomerNote(ws, ui), std::optional<std::string>("note 222"));
    const std::vector<VersionInfo> versions = Versions(serial);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].Number, 3);
    EXPECT_EQ(versions[0].Cause, VersionCause::Restore);
    EXPECT_EQ(ReadVersion(ws, ui, serial, 3)->Image, first);

    // A version that is not there changes nothing and says so.
    ws.Image.NumeriTelefonici[0].Numero = "working";
    const Tag_GlobalBuffer working = ws.Image;
    EXPECT_FALSE(RestoreVersion(ws, ui, serial, 9));
    EXPECT_EQ(LastMessage(), ws.Text(Texts::VersionGone));
    EXPECT_EQ(ws.Image, working);
    EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{3, 2, 1}));
}

TEST_P(HistoryTest, OnlyTheNewestVersionsAreKeptAndNumbersAreNeverUsedTwice) {
    ws.Settings.HistoryVersions = 3;
    SetCustomer("Rossi", "0001");
    int serial = 0;
    for (int i = 1; i <= 5; ++i)
        serial = StoreNumber(std::to_string(i));
    EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{5, 4, 3}));
    EXPECT_EQ(ReadVersion(ws, ui, serial, 3)->Image.NumeriTelefonici[0].Numero, "3");
    EXPECT_FALSE(ReadVersion(ws, ui, serial, 2));
    EXPECT_EQ(LastMessage(), ws.Text(Texts::VersionGone));

    // A lower setting drops the surplus at the next store; a higher one keeps more again.
    ws.Settings.HistoryVersions = 1;
    StoreNumber("6");
    EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{6}));
    ws.Settings.HistoryVersions = 50;
    StoreNumber("7");
    EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{7, 6}));
}

TEST_P(HistoryTest, ADeletedCustomerTakesItsHistoryWithItAndOthersKeepTheirs) {
    SetCustomer("Rossi", "0001");
    const int rossi = StoreNumber("1");
    StoreNumber("2");
    SetCustomer("Bianchi", "0002");
    const int bianchi = StoreNumber("3");
    ASSERT_TRUE(DeleteCustomer(ws, ui, rossi));
    EXPECT_EQ(QueryInt("SELECT count(*) FROM arc.Versioni WHERE SerialCli = ?1", rossi), 0);
    EXPECT_EQ(Numbers(bianchi), (std::vector<std::int64_t>{1}));
}

// A customer stored by a program from before the history (an archive at the version before
// the history's table) keeps what it held as its first version at its next store.
TEST_P(HistoryTest, ACustomerFromBeforeTheHistoryKeepsItsConfigurationAsTheFirstVersion) {
    SetCustomer("Rossi", "0001");
    const int serial = StoreNumber("old");
    const Tag_GlobalBuffer old = ws.Image;
    Sql("DROP TABLE arc.Versioni");
    Sql("DELETE FROM arc.SchemaVersion WHERE Version = 3");

    StoreNumber("new");
    EXPECT_EQ(QueryInt("SELECT max(Version) FROM arc.SchemaVersion WHERE ?1 > 0", 1), LatestSchemaVersion());
    const std::vector<VersionInfo> versions = Versions(serial);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[1].Cause, VersionCause::Earlier);
    EXPECT_FALSE(versions[1].Moment);
    EXPECT_EQ(ReadVersion(ws, ui, serial, 1)->Image, old);
    EXPECT_EQ(versions[0].Cause, VersionCause::Edit);
    EXPECT_EQ(ReadVersion(ws, ui, serial, 2)->Image, ws.Image);
}

// A store killed half way (a crash, a power cut) leaves the customer and its history as
// they were before it: the child below kills itself between two rows of its transaction.
TEST_P(HistoryTest, AStoreKilledHalfWayLeavesCustomerAndHistoryTogether) {
    SetCustomer("Rossi", "0001");
    const int serial = StoreNumber("old");
    const Tag_GlobalBuffer old = ws.Image;
    ws.Image.NumeriTelefonici[0].Numero = "new";
    const int totalRows = 8 + 8 + 9 + 4 + 5 + 1 + 14 + 1;
    for (int rows : {1, totalRows}) {
        SCOPED_TRACE(rows);
        const pid_t child = fork();
        if (child == 0) {
            ui.answers.assign({ButtonYes});
            StoreCustomer(ws, ui, "new note", [rows](int written) {
                if (written == rows)
                    raise(SIGKILL);
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{1}));
        EXPECT_EQ(ReadVersion(ws, ui, serial, 1)->Image, old);
        ResetImage(ws, false);
        ASSERT_TRUE(LoadCustomer(ws, ui, serial));
        EXPECT_EQ(ws.Image, old);
        ws.Image.NumeriTelefonici[0].Numero = "new";
    }
    // And the next store goes on with the next number.
    StoreNumber("after");
    EXPECT_EQ(Numbers(serial), (std::vector<std::int64_t>{2, 1}));
}

} // namespace
