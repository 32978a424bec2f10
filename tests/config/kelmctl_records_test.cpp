// kelmctl image|records|phonebook, run as the program it is, in a folder of its own.
#include "common/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class KelmctlRecordsTest : public ::testing::Test {
protected:
    TempDir dir;

    KelmctlRecordsTest() {
        dir.Write("LANGUAGE/English/English.ln3",
                  ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    }

    ProgramResult Run(const std::string& args, const std::string& input = {}) {
        return RunProgramIn(dir.path(), KELMCTL_PROGRAM, args, input.empty() ? "" : dir / input);
    }
};

// The moments a reset sets from the clock: a parse starts from a reset of its own.
nlohmann::json WithoutResetMoments(nlohmann::json image) {
    for (const char* key : {"SMSDataPrimo", "SMSOraPrimo"})
        image["Opzioni"].erase(key);
    for (const char* key : {"SegDataPrimo", "SegOraPrimo"})
        image["ComDig"].erase(key);
    return image;
}

struct RoundTripCase {
    const char* options;
    const char* pointer; // the field the test changes
    const char* value;   // its new text, also looked for in the records
    std::size_t records;
};

// Records built from an image and parsed back give the image again, texts with
// Windows-1252 letters included (printed and read as UTF-8).
TEST_F(KelmctlRecordsTest, RecordsBuiltAndParsedBackGiveTheImage) {
    const std::string text = "Porta aperta \u2013 cortile \u00e8 chiuso";
    const RoundTripCase cases[] = {
        {"--variant A --firmware 1.12", "/SmsS/1/Descrizione", text.c_str(), 14},
        {"--variant A --firmware 1.05", "/Opzioni/Prefisso", "0039", 3},
        {"--variant I", "/Ingressi/0/SMSAttiv", text.c_str(), 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramResult defaults = Run(std::string("image defaults ") + c.options);
        ASSERT_EQ(defaults.exit, 0) << defaults.err;
        auto image = nlohmann::json::parse(defaults.out);
        image[nlohmann::json::json_pointer(c.pointer)] = c.value;
        if (std::string(c.options) == "--variant I") {
            image["Opzioni"]["ControlloCreditoAttivo"] = true;
            image["Opzioni"]["ControlloCredito"] = 15;
        }
        dir.Write("image.json", image.dump());

        const ProgramResult built = Run(std::string("records build --image image.json ") + c.options);
        ASSERT_EQ(built.exit, 0) << built.err;
        EXPECT_NE(built.out.find(c.value), std::string::npos) << built.out;
        EXPECT_EQ(std::count(built.out.begin(), built.out.end(), '\n'), std::ptrdiff_t(c.records));

        dir.Write("records.txt", built.out);
        const ProgramResult parsed = Run(std::string("records parse ") + c.options, "records.txt");
        ASSERT_EQ(parsed.exit, 0) << parsed.err;
        EXPECT_EQ(WithoutResetMoments(nlohmann::json::parse(parsed.out)), WithoutResetMoments(image));
    }
}

TEST_F(KelmctlRecordsTest, BadInputIsRefusedWithItsReason) {
    dir.Write("four.txt", "a\nb\nc\nd\n");
    dir.Write("tick.txt", "AV1=\u2713\n");
    struct Case {
        const char* args;
        const char* input;
        const char* says;
    } const cases[] = {
        {"records build --variant A --firmware 2.00", "", "is neither 1.0x"},
        {"records parse --variant A --firmware 1.05", "four.txt",
         "4 lines given, but there are only 3 records"},
        {"records parse --variant A --firmware 1.12", "tick.txt", "line 1: a character that Windows-1252"},
        {"records build --variant I --image missing.json", "", "missing.json"},
        {"phonebook build --variant A --module remote", "", "--module is for variant I only"},
        {"phonebook build --variant I --now yesterday", "", "expected YYYY-MM-DDTHH:MM:SS"},
        {"image defaults --variant A --firmware one", "", "not a firmware revision"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.args, c.input);
        EXPECT_EQ(result.exit, 2) << c.args;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.args << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.args;
    }
}

// A comparison with a customer the archive does not hold has nothing to compare with: the
// command fails and says so, rather than send nothing and pass for done.
TEST_F(KelmctlRecordsTest, RemoteComparedWithAnUnknownCustomerFails) {
    const ProgramResult defaults = Run("image defaults --variant I");
    ASSERT_EQ(defaults.exit, 0) << defaults.err;
    dir.Write("image.json", defaults.out);

    const ProgramResult result = Run("remote --port sim:I-motorola --to 12345 --in image.json --compare 42");
    EXPECT_EQ(result.exit, 1) << result.err;
    EXPECT_NE(result.err.find("42"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

// A controller whose firmware the status monitor does not support is not watched: the
// command says so and fails instead of ending as if the cycles had been seen.
TEST_F(KelmctlRecordsTest, StatusOfAnUnsupportedControllerFails) {
    const ProgramResult result = Run("status --port sim:I-motorola:1.05 --cycles 1");
    EXPECT_EQ(result.exit, 1) << result.err;
    EXPECT_NE(result.err.find("firmware version of the communicator is not supported"), std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("controller=1.05"), std::string::npos) << result.out;
}

} // namespace
