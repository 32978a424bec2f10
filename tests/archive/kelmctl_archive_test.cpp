// kelmctl archive copy: a whole archive moved between the files of a data folder and a
// server, and back, with every customer exported alike on each.
#include "archive/customer_store.h"
#include "common/files.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"
#include "tests/support/program_run.h"

#include <QSettings>

#include <cstdio>
#include <filesystem>

namespace {

using Result = ProgramResult;

class KelmctlArchiveTest : public ArchiveTest {
protected:
    KelmctlArchiveTest() : ArchiveTest(ArchiveEngine::Postgres) {
        dir.Write("LANGUAGE/English/English.ln3",
                  ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    }

    Result Run(const std::string& args) { return RunProgramIn(dir.path(), KELMCTL_PROGRAM, args); }
    // kelmctl on another archive: the server's URI or a data folder.
    Result RunOn(const std::string& archive, const std::string& dataPath, const std::string& args) {
        {
            QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
            settings.setValue("Miscellaneous/Archive", QString::fromStdString(archive));
            settings.setValue("Miscellaneous/DataPath", QString::fromStdString(dataPath));
        }
        return Run(args);
    }

    // Customers of both variants with every group edited, another program's customer, and
    // texts beyond ASCII, stored in the data folder `data`.
    std::vector<int> FillSqliteArchive(const std::string& data, int count) {
        Workspace& w = ws;
        const std::string keep = w.Settings.Archive;
        w.Settings.Archive.clear();
        w.Paths.DataPath = data;
        w.Paths.ArchiveDir = data + "/VR7214";
        std::vector<int> serials;
        for (int i = 0; i < count; ++i) {
            const std::string code = CustomerCodeText(std::to_string(100 + i));
            SetCustomer("Cliente \xE0 " + std::to_string(i), code, std::uint8_t(i % 3 ? 22 : 21));
            ResetImage(w, false);
            w.CurrentCustomer.Comune = "Citt\xE0";
            w.Image.NumeriTelefonici[i % 8].Numero = "+39 333 " + std::to_string(i);
            w.Image.ComDig.SegDataPrimo = 45123.1 + i / 7.0;
            w.Image.Opzioni.SMSIntervallo = 0x10001u * unsigned(i);
            w.Image.Uscite[i % 5].FP = 1;
            serials.push_back(Store(i % 2 ? "nota\r\nriga " + std::to_string(i) : ""));
        }
        InsertMasterRow("Altro programma", "9000", 5);
        w.Settings.Archive = keep;
        return serials;
    }

    std::string Exported(const std::string& archive, const std::string& dataPath, int serial) {
        const Result r = RunOn(archive, dataPath, "customers export " + std::to_string(serial));
        EXPECT_EQ(r.exit, 0) << r.err;
        return r.out;
    }
};

TEST_F(KelmctlArchiveTest, AnArchiveMovesToTheServerAndBackWithEveryCustomerAlike) {
    const std::string first = dir / "First";
    const std::string back = dir / "Back";
    const std::vector<int> serials = FillSqliteArchive(first, 24);
    ASSERT_TRUE(std::filesystem::create_directories(back));

    const Result there = Run("archive copy --from sqlite:" + first + " --to '" + ArchiveSetting() + "'");
    ASSERT_EQ(there.exit, 0) << there.err;
    EXPECT_NE(there.out.find("Copied 25 customers (24 with their configuration)"), std::string::npos)
        << there.out;
    const Result home = Run("archive copy --from '" + ArchiveSetting() + "' --to sqlite:" + back);
    ASSERT_EQ(home.exit, 0) << home.err;
    EXPECT_NE(home.out.find("Copied 25 customers (24 with their configuration)"), std::string::npos)
        << home.out;

    for (const int serial : serials) {
        SCOPED_TRACE(serial);
        const std::string original = Exported("", first, serial);
        EXPECT_FALSE(original.empty());
        EXPECT_EQ(Exported(ArchiveSetting(), first, serial), original);
        EXPECT_EQ(Exported("", back, serial), original);
    }
    // The server hands out serials after the copied ones.
    SetCustomer("Nuovo", "0001", 21);
    EXPECT_GT(Store(), serials.back());
}

TEST_F(KelmctlArchiveTest, ATargetHoldingCustomersIsWrittenOnlyWhenMerging) {
    const std::string source = dir / "Source";
    FillSqliteArchive(source, 3);
    SetCustomer("Cliente \xE0 1", "0777", 22); // a name the source holds too
    const int held = Store();

    const Result refused = Run("archive copy --from sqlite:" + source + " --to '" + ArchiveSetting() + "'");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_NE(refused.err.find("already holds 1 customers"), std::string::npos) << refused.err;
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);

    const Result merged =
        Run("archive copy --merge --from sqlite:" + source + " --to '" + ArchiveSetting() + "'");
    EXPECT_EQ(merged.exit, 1); // not everything could be copied
    EXPECT_NE(merged.out.find("Copied 3 customers (2 with their configuration)"), std::string::npos)
        << merged.out;
    EXPECT_NE(
        merged.out.find("\"Cliente \xC3\xA0 1\": its name is held by the customer " + std::to_string(held)),
        std::string::npos)
        << merged.out;
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 4);
}

TEST_F(KelmctlArchiveTest, BadArchivesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        std::string args;
        int exit;
        const char* says;
    } cases[] = {
        {"archive copy --from sqlite:" + (dir / "Nowhere") + " --to sqlite:" + (dir / "Also"), 1,
         "does not exist"},
        {"archive copy --from 'postgresql://me:pw@127.0.0.1:1/x' --to sqlite:" + (dir / "Also"), 2,
         "password"},
        {"archive copy --from 'postgresql://me@127.0.0.1:1/x?connect_timeout=3' --to sqlite:" + dir.path(), 1,
         "127.0.0.1:1/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run(c.args);
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(DirectoryExists(dir / "Nowhere"));
    EXPECT_FALSE(DirectoryExists(dir / "Also"));
}

} // namespace
