// kelmctl customers, run as the program it is: in a start folder of its own, with its
// settings in a folder of their own.
#include "archive/archive_session.h"
#include "archive/customer_list.h"
#include "base/texts.h"
#include "common/files.h"
#include "common/text.h"
#include "tests/archive/archive_fixture.h"
#include "tests/support/program_run.h"

#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

namespace {

using Result = ProgramResult;

class KelmctlCustomersTest : public EngineTest {
protected:
    KelmctlCustomersTest() {
        dir.Write("LANGUAGE/English/English.ln3",
                  ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        // The program reads its settings from there: the same archive as the fixture's.
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Archive", QString::fromStdString(ArchiveSetting()));
    }

    Result Run(const std::string& args) { return RunProgramIn(dir.path(), KELMCTL_PROGRAM, args); }

    // An export document of a customer as the program's defaults make it.
    std::string Document(const std::string& name, const std::string& code, int tipo) {
        SetCustomer(name, code, std::uint8_t(tipo));
        const int serial = Store("note");
        const Result exported = Run("customers export " + std::to_string(serial));
        EXPECT_EQ(exported.exit, 0) << exported.err;
        Sql("DELETE FROM Clienti; DELETE FROM arc.NumTel");
        return exported.out;
    }
};
KELM_ON_BOTH_ENGINES(KelmctlCustomersTest);

TEST_P(KelmctlCustomersTest, ExportImportListAndDeleteGoThroughTheArchiveRules) {
    const std::string rossi = Document("Rossi", "0001", 22);
    auto json = nlohmann::json::parse(rossi);
    EXPECT_EQ(json["Customer"]["Nome"], "Rossi");
    EXPECT_EQ(json["Note"], "note");
    EXPECT_EQ(json["Image"]["NumeriTelefonici"].size(), 100u);
    dir.Write("rossi.json", rossi);

    const Result imported = Run("customers import rossi.json");
    ASSERT_EQ(imported.exit, 0) << imported.err;
    const int serial = std::stoi(imported.out);
    EXPECT_EQ(Rows(ArchiveTable::NumTel, serial), 95);

    // The same name again: not without --overwrite.
    EXPECT_EQ(Run("customers import rossi.json").exit, 1);
    const Result overwritten = Run("customers import --overwrite rossi.json");
    EXPECT_EQ(overwritten.exit, 0) << overwritten.err;
    EXPECT_EQ(std::stoi(overwritten.out), serial);

    // Another name with the same code is refused with the language text.
    json["Customer"]["Nome"] = "Bianchi";
    dir.Write("bianchi.json", json.dump());
    const Result refused = Run("customers import bianchi.json");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err, ws.Text(Texts::CodeInUse) + " \"KELM-I\"\n");

    InsertMasterRow("Alfa", "0002", 5);
    const Result listed = Run("customers list --order codice");
    EXPECT_EQ(listed.out, "SerialCli\tCodiceCliente\tNome\tComune\tRel_firmware\n" + std::to_string(serial) +
                              "\t0001\tRossi\t\t1.00\n");

    EXPECT_EQ(Run("customers delete " + std::to_string(serial + 1)).exit, 1); // another program's customer
    EXPECT_EQ(Run("customers delete " + std::to_string(serial)).exit, 0);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 1);
    EXPECT_EQ(Rows(ArchiveTable::NumTel), 0);
}

// An archive that fails to read is a failure for scripts too: an export holding the
// defaults in place of a group it could not read would pass for a good copy.
TEST_P(KelmctlCustomersTest, AnArchiveThatFailsToReadEndsInAFailureNotInOutput) {
    SetCustomer("Rossi", "0001", 21);
    const int serial = Store("note");
    Sql("DROP TABLE arc.NumTel; CREATE TABLE arc.NumTel (SerialCli INTEGER, Progress INTEGER)");
    const Result exported = Run("customers export " + std::to_string(serial));
    EXPECT_EQ(exported.exit, 1);
    EXPECT_EQ(exported.out, "");
    EXPECT_TRUE(ContainsNoCase(exported.err, "Descrizione")) << exported.err;

    Sql("DROP TABLE Clienti; CREATE TABLE Clienti (SerialCli INTEGER PRIMARY KEY)");
    const Result listed = Run("customers list");
    EXPECT_EQ(listed.exit, 1);
    EXPECT_EQ(listed.out, "");
    EXPECT_FALSE(listed.err.empty());
}

// An imported file meets the customer form's rules: a name, and a code of four digits,
// so "7" cannot sit beside the "0007" of another customer.
TEST_P(KelmctlCustomersTest, AnImportedCodeIsPaddedAndANamelessCustomerRefused) {
    auto json = nlohmann::json::parse(Document("Rossi", "0007", 21));
    SetCustomer("Verdi", "0007", 21);
    Store();
    json["Customer"]["CodiceCliente"] = "7";
    dir.Write("rossi.json", json.dump());
    const Result refused = Run("customers import rossi.json");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.err, ws.Text(Texts::CodeInUse) + " \"KELM-A\"\n");

    json["Customer"]["CodiceCliente"] = "8";
    dir.Write("rossi.json", json.dump());
    const Result imported = Run("customers import rossi.json");
    ASSERT_EQ(imported.exit, 0) << imported.err;
    EXPECT_EQ(
        QueryInt("SELECT CodiceCliente = '0008' FROM Clienti WHERE SerialCli = ?1", std::stoi(imported.out)),
        1);

    json["Customer"]["Nome"] = "";
    json["Customer"]["CodiceCliente"] = "0009";
    dir.Write("nameless.json", json.dump());
    const Result nameless = Run("customers import nameless.json");
    EXPECT_EQ(nameless.exit, 2);
    EXPECT_NE(nameless.err.find("Nome"), std::string::npos) << nameless.err;
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 2);
}

TEST_P(KelmctlCustomersTest, AFileThatIsNotAnExportIsBadInput) {
    const struct {
        const char* content;
        const char* says;
    } cases[] = {
        {"not json", "bad.json"},
        {"{\"Customer\": {}}", "\"Image\""},
        {"[1, 2]", "\"Customer\""},
    };
    for (const auto& c : cases) {
        dir.Write("bad.json", c.content);
        const Result result = Run("customers import bad.json");
        EXPECT_EQ(result.exit, 2) << c.content;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 0);
}

} // namespace

namespace {

// A name holding a tab or a line break must not break the list's columns or lines.
TEST_P(KelmctlCustomersTest, TheListEscapesTabsLineBreaksAndBackslashes) {
    const int serial = InsertMasterRow("Tab\there\nnew line\r\\x", "0001", 21);
    const Result listed = Run("customers list");
    ASSERT_EQ(listed.exit, 0) << listed.err;
    EXPECT_EQ(listed.out, "SerialCli\tCodiceCliente\tNome\tComune\tRel_firmware\n" + std::to_string(serial) +
                              "\t0001\tTab\\there\\nnew line\\r\\\\x\tTown\t1.00\n");
}

// A script wants the whole archive: past the 32,000 customers the window's list shows, the
// command line lists them all and says so, instead of a cut list and success.
TEST_P(KelmctlCustomersTest, TheListHoldsEveryCustomerAlsoPastTheWindowsLimit) {
    // One statement each engine runs at once: the rows N00000 to N32000.
    Sql(engine == ArchiveEngine::Sqlite
            ? "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32000) "
              "INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) "
              "SELECT printf('N%05d', i), '', 21 + i % 2 FROM n"
            : "INSERT INTO Clienti (Nome, CodiceCliente, TipoCentrale) "
              "SELECT 'N' || lpad(i::text, 5, '0'), '', 21 + i % 2 FROM generate_series(0, 32000) AS i");
    const Result listed = Run("customers list");
    ASSERT_EQ(listed.exit, 0) << listed.err;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'),
              kCustomerListLimit + 2); // and the header
    EXPECT_NE(listed.out.find("\tN32000\t"), std::string::npos);
    EXPECT_EQ(listed.err,
              "Note: 32001 customers listed; the window's customer list shows the first 32000.\n");
}

// The format promises that nothing is ignored: a key it does not know, a key given twice,
// a number or code holding what the writers would drop.
TEST_P(KelmctlCustomersTest, AnImportRefusesWhatItWouldOtherwiseLoseOrChange) {
    const std::string document = Document("Rossi", "0001", 21);
    const struct {
        const char* what;
        std::function<std::string(nlohmann::ordered_json&)> change;
        const char* says;
    } cases[] = {
        {"a misspelt top-level key",
         [](auto& j) {
             j["Notes"] = j["Note"];
             j.erase("Note");
             return j.dump();
         },
         "Notes: unknown key"},
        {"an unknown key in the customer",
         [](auto& j) {
             j["Customer"]["Nomee"] = "x";
             return j.dump();
         },
         "Customer: Nomee: unknown key"},
        {"an unknown key deep in the image",
         [](auto& j) {
             j["Image"]["Uscite"][2]["Tempo"] = 1;
             return j.dump();
         },
         "Uscite[2].Tempo: unknown key"},
        {"a key given twice",
         [](auto& j) {
             std::string text = j.dump();
             return text.insert(1, "\"Note\": \"first\", ");
         },
         "the key \"Note\" appears twice"},
        {"a quote in a phone number",
         [](auto& j) {
             j["Image"]["NumeriTelefonici"][3]["Numero"] = "0123\"456";
             return j.dump();
         },
         "Image: NumeriTelefonici[3].Numero: a number or code cannot hold a quote or a line break"},
        {"a line break in an account code",
         [](auto& j) {
             j["Image"]["ComDig"]["Eventi"][1]["CodiceUtente"] = "12\n3";
             return j.dump();
         },
         "Image: ComDig.Eventi[1].CodiceUtente: a number or code cannot hold a quote or a line break"},
        {"a line break in the customer code",
         [](auto& j) {
             j["Customer"]["CodiceCliente"] = "00\r1";
             return j.dump();
         },
         "Customer: CodiceCliente: a number or code cannot hold a quote or a line break"},
        // Stored, it would be dropped silently by the record builder: "12\0 34" sent as "1234".
        {"a NUL in a phone number",
         [](auto& j) {
             j["Image"]["NumeriTelefonici"][0]["Numero"] = std::string("12\0 34", 5);
             return j.dump();
         },
         "Image: NumeriTelefonici[0].Numero: a number or code cannot hold a control character (0x00 at "
         "character "
         "3)"},
        {"an escape sequence in the name",
         [](auto& j) {
             j["Customer"]["Nome"] = "Rossi\x1b[2J";
             return j.dump();
         },
         "Customer: Nome: a name cannot hold a control character (0x1B at character 6)"},
        {"a tab in the name of a phone entry",
         [](auto& j) {
             j["Image"]["NumeriTelefonici"][2]["Descrizione"] = "Mario\tRossi";
             return j.dump();
         },
         "Image: NumeriTelefonici[2].Descrizione: a name cannot hold a control character (0x09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto json = nlohmann::ordered_json::parse(document);
        dir.Write("changed.json", c.change(json));
        const Result result = Run("customers import changed.json");
        EXPECT_EQ(result.exit, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 0);
}

// A script never takes defaults for a customer's configuration: what cannot be read as
// stored ends in exit 1 and no output, and reading creates nothing.
TEST_P(KelmctlCustomersTest, AnExportOfWhatCannotBeReadAsStoredFails) {
    const struct {
        const char* tamper;
        const char* says;
    } cases[] = {
        {"DROP TABLE arc.Opzioni", "opzioni"},
        {"UPDATE arc.Ingresso SET Messaggio = 200 WHERE Progress = 1",
         "Ingresso[1].Messaggio: 200 outside 0..7"},
        {"UPDATE Clienti SET TipoCentrale = 300", "Clienti.TipoCentrale: 300 outside 0..255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tamper);
        UseFreshArchive();
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Archive", QString::fromStdString(ArchiveSetting()));
        settings.setValue("Miscellaneous/DataPath", QString::fromStdString(ws.Paths.DataPath));
        settings.sync();
        SetCustomer("Rossi", "0001", 21);
        const int serial = Store();
        Sql(c.tamper);
        const Result exported = Run("customers export " + std::to_string(serial));
        EXPECT_EQ(exported.exit, 1);
        EXPECT_EQ(exported.out, "");
        EXPECT_TRUE(ContainsNoCase(exported.err, c.says)) << exported.err;
    }
}

using KelmctlSqliteTest = ArchiveTest;

TEST_F(KelmctlSqliteTest, AnExportWithoutTheDetailFileNamesItAndMakesNone) {
    dir.Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    SetCustomer("Rossi", "0001", 21);
    const int serial = Store();
    const std::string detail = dir / "Data/VR7214/Archive.db";
    ASSERT_TRUE(std::remove(detail.c_str()) == 0);
    const Result exported =
        RunProgramIn(dir.path(), KELMCTL_PROGRAM, "customers export " + std::to_string(serial));
    EXPECT_EQ(exported.exit, 1);
    EXPECT_EQ(exported.out, "");
    EXPECT_NE(exported.err.find(detail), std::string::npos) << exported.err;
    EXPECT_FALSE(FileExists(detail));
}

// The setting is shown, but never a password someone wrote into it by hand.
TEST_F(KelmctlSqliteTest, SettingsShowTheArchiveWithoutAPassword) {
    {
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Archive", "postgresql://installer:secret@db.example:5433/customers");
    }
    const Result shown = RunProgramIn(dir.path(), KELMCTL_PROGRAM, "settings");
    EXPECT_EQ(shown.exit, 0) << shown.err;
    EXPECT_EQ(shown.out.find("secret"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Miscellaneous/Archive=postgresql://installer@db.example:5433/customers\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(
        shown.out.find("Archive=the PostgreSQL server db.example:5433/customers (not used: the archive URI "
                       "holds a password"),
        std::string::npos)
        << shown.out;
}

// Another program's row may hold any byte in a name: the list shows a NUL or an escape
// sequence as such, and the terminal never gets it.
TEST_F(KelmctlSqliteTest, TheListShowsControlCharactersInNamesEscaped) {
    dir.Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    const int serial = InsertMasterRow(std::string("A\0B\x1b]0;owned\x07", 13), "0001", 21);
    const Result listed = RunProgramIn(dir.path(), KELMCTL_PROGRAM, "customers list");
    ASSERT_EQ(listed.exit, 0) << listed.err;
    EXPECT_EQ(listed.out, "SerialCli\tCodiceCliente\tNome\tComune\tRel_firmware\n" + std::to_string(serial) +
                              "\t0001\tA\\x00B\\x1B]0;owned\\x07\tTown\t1.00\n");
}

// What kelmctl says on standard error quotes settings and files: their control characters
// are shown escaped, never passed to the terminal.
TEST_F(KelmctlSqliteTest, MessagesOnStandardErrorShowControlCharactersEscaped) {
    {
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Language", "Eng\x1b]0;owned\x07lish");
    }
    const Result said = RunProgramIn(dir.path(), KELMCTL_PROGRAM, "lang 1");
    EXPECT_EQ(said.exit, 1);
    EXPECT_NE(said.err.find("Eng\\x1B]0;owned\\x07lish"), std::string::npos) << said.err;
    EXPECT_EQ(said.err.find('\x1b'), std::string::npos) << said.err;
    EXPECT_EQ(said.err.find('\x07'), std::string::npos) << said.err;
}

// A setting written by hand may hold a password in any form libpq reads, escape sequences
// or a megabyte of text: the settings are printed all the same, with no password, nothing
// a terminal would obey, and only the start of what is long.
TEST_F(KelmctlSqliteTest, SettingsNeverPrintAPasswordAControlCharacterOrAWholeLongValue) {
    const struct {
        std::string setting;
        const char* shown;   // Miscellaneous/Archive as printed (its start)
        const char* problem; // in the Archive line
    } cases[] = {
        {"host=db.example dbname=customers password=secret", "host=db.example dbname=customers\n",
         "holds a password"},
        {"host=db.example password = 'se cret\\'s' user=me", "host=db.example user=me\n", "holds a password"},
        {"sslpassword=secret host=db.example", "host=db.example\n", "holds a password"},
        {"postgresql://db.example/customers?pass%77ord=secret", "postgresql://db.example/customers\n",
         "holds a password"},
        {"postgresql://me:s%zzecret@db.example/customers", "postgresql://me@db.example/customers\n",
         "holds a password"},
        {"host=db.example password='secret", "host=db.example ...\n", "holds a password"},
        {"host=db.example dbname=customers", "host=db.example dbname=customers\n", "must be empty"},
        {"postgresql://db\x1b]0;owned\x07.example/customers", "postgresql://db\\x1B]0;owned\\x07.example",
         "server db\\x1B]0;owned\\x07.example"},
        {"postgresql://db.example/" + std::string(1 << 20, 'x'), "postgresql://db.example/xxxx",
         "1048600 bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.substr(0, 80));
        {
            QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
            settings.setValue("Miscellaneous/Archive", QString::fromStdString(c.setting));
        }
        const Result shown = RunProgramIn(dir.path(), KELMCTL_PROGRAM, "settings");
        EXPECT_EQ(shown.exit, 0) << shown.err;
        for (const std::string* output : {&shown.out, &shown.err}) {
            EXPECT_EQ(output->find("secret"), std::string::npos) << *output;
            EXPECT_EQ(output->find("cret"), std::string::npos) << *output;
            EXPECT_EQ(output->find('\x1b'), std::string::npos) << *output;
            EXPECT_LT(output->size(), 4000u);
        }
        EXPECT_NE(shown.out.find(std::string("Miscellaneous/Archive=") + c.shown), std::string::npos)
            << shown.out;
        const std::size_t archive = shown.out.find("\nArchive=");
        ASSERT_NE(archive, std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find(c.problem, archive), std::string::npos) << shown.out;
    }
}

// The file of a customer imported into a data folder that is not there: the folder is
// named, and no new archive is started where the real one should be.
TEST_F(KelmctlSqliteTest, AnImportIntoAMissingDataFolderNamesItAndMakesNothing) {
    dir.Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    SetCustomer("Rossi", "0001", 21);
    const Result exported =
        RunProgramIn(dir.path(), KELMCTL_PROGRAM, "customers export " + std::to_string(Store()));
    ASSERT_EQ(exported.exit, 0) << exported.err;
    dir.Write("rossi.json", exported.out);
    const std::string missing = dir / "Typo/Data";
    {
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/DataPath", QString::fromStdString(missing));
    }
    const Result imported = RunProgramIn(dir.path(), KELMCTL_PROGRAM, "customers import rossi.json");
    EXPECT_EQ(imported.exit, 1);
    EXPECT_NE(imported.err.find(missing), std::string::npos) << imported.err;
    EXPECT_FALSE(DirectoryExists(dir / "Typo"));
}

} // namespace
