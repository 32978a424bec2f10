// Kelmprog as a user starts it from a terminal, with no graphical session at hand: help
// and version answer, and the window's start says what is missing instead of aborting.
#include "common/files.h"
#include "tests/support/kelmsim_process.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// kelmprog with no display of any kind: the variables a desktop session sets are gone.
ProgramResult Kelmprog(const TempDir& dir, const std::string& environment, const std::string& args) {
    return RunProgramIn(
        dir.path(), "env",
        "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR " +
            environment + " '" + RunDir() + "/kelmprog' " + args);
}

} // namespace

TEST(KelmprogProgram, HelpAndVersionNeedNoWindowSystem) {
    TempDir dir;
    const ProgramResult help = Kelmprog(dir, "", "--help");
    EXPECT_EQ(help.exit, 0) << help.err;
    EXPECT_EQ(help.out.rfind("Usage: kelmprog [options]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--simulate <A|I-motorola|I-ericsson>"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("-platform"), std::string::npos) << help.out; // Qt's own stay out of it

    const ProgramResult version = Kelmprog(dir, "", "--version");
    EXPECT_EQ(version.exit, 0) << version.err;
    EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(kelmprog 1\.0 \(revision [A-Za-z0-9._+-]+\)\n)")))
        << version.out;
    // Nothing was started: no data folder, no settings.
    EXPECT_FALSE(DirectoryExists(dir / "Data"));
    EXPECT_FALSE(DirectoryExists(dir / "cfg"));
}

TEST(KelmprogProgram, WithoutADisplayTheWindowsStartSaysWhatIsMissingAndEndsWithStatusOne) {
    TempDir dir;
    const ProgramResult run = Kelmprog(dir, "", "--simulate A");
    EXPECT_EQ(run.exit, 1);
    for (const char* part :
         {"kelmprog cannot open its window: no graphical session was found (DISPLAY is not set).",
          "xvfb-run kelmprog", "QT_QPA_PLATFORM=offscreen kelmprog", "kelmctl --help"})
        EXPECT_NE(run.err.find(part), std::string::npos) << part << " in\n" << run.err;
}

// A display that is named but not there, or a platform that is missing: Qt gives up,
// and the program says so with status 1 where Qt alone would abort.
TEST(KelmprogProgram, AWindowSystemOutOfReachEndsWithAMessageInsteadOfAnAbort) {
    TempDir dir;
    struct Case {
        const char* environment;
        const char* args;
    };
    const Case cases[] = {{"DISPLAY=/nonexistent:0", ""}, {"", "-platform nosuchplatform"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + c.args);
        const ProgramResult run = Kelmprog(dir, c.environment, c.args);
        EXPECT_EQ(run.exit, 1) << run.err;
        EXPECT_NE(run.err.find("kelmprog cannot open its window: the window system cannot be reached"),
                  std::string::npos)
            << run.err;
    }
}

TEST(KelmprogProgram, AWrongOptionIsSaidBeforeAnyWindowIsLookedFor) {
    TempDir dir;
    struct Case {
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"--simulat A", "kelmprog: Unknown option 'simulat'. Did you mean '--simulate'?"},
        {"--simulate Z", "Unknown simulator 'Z': use one of A, I-motorola, I-ericsson."},
        {"extra", "kelmprog: unexpected argument 'extra'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramResult run = Kelmprog(dir, "", c.args);
        EXPECT_EQ(run.exit, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.said) << run.err;
    }
}
