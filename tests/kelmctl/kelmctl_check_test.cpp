// kelmctl check, and kelmctl's word on a port that does not open.
#include "common/files.h"
#include "tests/support/kelmsim_process.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace {

struct Home : TempDir {
    Home() {
        Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    }
    ProgramResult Kelmctl(const std::string& args) const {
        return RunProgramIn(path(), RunDir() + "/kelmctl", args);
    }
    // The default image of a variant with entry 5 named `name` and given a number.
    std::string Image(const std::string& variant, const std::string& name) const {
        nlohmann::json image = nlohmann::json::parse(Kelmctl("image defaults --variant " + variant).out);
        image["NumeriTelefonici"][4]["Descrizione"] = name;
        image["NumeriTelefonici"][4]["Numero"] = "0212345678";
        return Write("image.json", image.dump());
    }
};

TEST(KelmctlCheck, ANameTooLongForTheModuleIsAnErrorNamingTheEntry) {
    Home home;
    const std::string image = home.Image("I", "Mario Rossi, Milano!");
    // Against the module: its phone book takes 16 characters.
    const ProgramResult r = home.Kelmctl("check --variant I --port sim:I-motorola --in " + image);
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.out.find("Error: Phone numbers, Phone 05, Description:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("20 > 16"), std::string::npos) << r.out;

    // Without a communicator only the pages' own limits hold, and it says so.
    const ProgramResult alone = home.Kelmctl("check --variant I --in " + image);
    EXPECT_EQ(alone.exit, 0) << alone.out;
    EXPECT_NE(alone.err.find("limits are not known"), std::string::npos) << alone.err;
    EXPECT_NE(alone.err.find("No problems found"), std::string::npos) << alone.err;
}

TEST(KelmctlCheck, ABadImageIsBadUsage) {
    Home home;
    const std::string image = home.Write("broken.json", "{ not json");
    EXPECT_EQ(home.Kelmctl("check --variant A --in " + image).exit, 2);
}

// The device, the system's reason and what to do, also on the command line (with --trace too).
TEST(KelmctlPort, AMissingPortIsNamedWithTheSystemsReason) {
    Home home;
    const ProgramResult r = home.Kelmctl("download --variant A --trace --port /dev/ttyKELM9");
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Port not available\n/dev/ttyKELM9: " + std::string(std::strerror(ENOENT))),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Is the adapter plugged in?"), std::string::npos) << r.err;
    const ProgramResult folder = home.Kelmctl("identify --variant A --port " + home.path());
    EXPECT_EQ(folder.exit, 1);
    EXPECT_NE(folder.err.find("This is not a serial port."), std::string::npos) << folder.err;
}

} // namespace
