// kelmctl diff, run as the program it is, against an archive of its own on both engines:
// what it prints and its exit codes (0 the same, 1 different, 2 trouble).
#include "common/files.h"
#include "config/customer_document.h"
#include "config/image_json.h"
#include "tests/archive/archive_fixture.h"
#include "tests/support/program_run.h"

#include <QSettings>

#include <nlohmann/json.hpp>

namespace {

class KelmctlDiffTest : public EngineTest {
protected:
    int serial = 0;

    KelmctlDiffTest() {
        dir.Write("LANGUAGE/English/English.ln3",
                  ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Archive", QString::fromStdString(ArchiveSetting()));
    }
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped())
            return;
        SetCustomer("Rossi", "0001", 21);
        ws.CurrentCustomer.Rel_firmware = "1.10";
        ws.Image.NumeriTelefonici[2].Numero = "+39 0112";
        serial = Store("note");
        dir.Write("same.json", ImageToJsonText(ws.Image));
        Tag_GlobalBuffer changed = ws.Image;
        changed.NumeriTelefonici[2].Numero = "+39 0113";
        changed.Messaggi[0].Descrizione = "Fire";
        dir.Write("changed.json", ImageToJsonText(changed));
    }

    ProgramResult Run(const std::string& args) { return RunProgramIn(dir.path(), KELMCTL_PROGRAM, args); }
    std::string Customer() const { return "customer:" + std::to_string(serial); }
};
KELM_ON_BOTH_ENGINES(KelmctlDiffTest);

TEST_P(KelmctlDiffTest, PrintsTheDifferencesAndSaysByItsExitCodeWhetherAnyCount) {
    const ProgramResult same = Run("diff " + Customer() + " same.json");
    EXPECT_EQ(same.exit, 0) << same.err;
    EXPECT_EQ(same.out, "Fields that differ: 0\n");

    const ProgramResult changed = Run("diff " + Customer() + " file:changed.json");
    EXPECT_EQ(changed.exit, 1) << changed.err;
    EXPECT_EQ(changed.out, "Phone numbers \u2014 No. 3 \u2014 Number: +39 0112 \u2192 +39 0113\n"
                           "Voice dialer \u2014 No. 1 \u2014 Description: Message 01 \u2192 Fire "
                           "(not kept by the communicator)\n"
                           "Fields that differ: 1\n"
                           "Differences the communicator does not keep: 1\n");

    const ProgramResult json = Run("diff --json changed.json " + Customer());
    EXPECT_EQ(json.exit, 1) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["counted"], 1);
    EXPECT_EQ(parsed["marked"], 1);
    EXPECT_EQ(parsed["differences"][0]["key"], "NumeriTelefonici[2].Numero");
    EXPECT_EQ(parsed["differences"][0]["first"], "+39 0113");

    // Only what the communicator does not keep differs: the same, for the exit code.
    Tag_GlobalBuffer labels = ws.Image;
    labels.NumeriTelefonici[0].Descrizione = "Guard";
    dir.Write("labels.json", ImageToJsonText(labels));
    EXPECT_EQ(Run("diff same.json labels.json").exit, 0);
}

TEST_P(KelmctlDiffTest, AnythingThatCannotBeComparedIsTroubleWithAReason) {
    dir.Write("broken.json", "{\"Image\": 1}");
    const struct {
        const char* Args;
        const char* Says;
    } cases[] = {
        {"diff same.json missing.json", "missing.json"},
        {"diff same.json broken.json", "broken.json"},
        {"diff customer:999 same.json", "no longer in the archive"},
        {"diff version:x same.json", "version:SERIAL:NUMBER"},
        {"diff working same.json", "no working configuration"},
        {"diff unit:sim:A unit:sim:I-motorola", "one side only"},
        {"diff unit:sim:Z same.json", "Unknown simulator"},
        {"diff same.json", "B is required"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.Args);
        EXPECT_EQ(result.exit, 2) << c.Args << "\n" << result.out << result.err;
        EXPECT_NE(result.err.find(c.Says), std::string::npos) << c.Args << "\n" << result.err;
        EXPECT_EQ(result.out, "") << c.Args;
    }
}

} // namespace
