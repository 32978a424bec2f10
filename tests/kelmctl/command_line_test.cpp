// The command lines of kelmctl and kelmsim as a user types them: --version, a mistyped
// command or option named with the one meant, and the exit statuses (0 help and
// version, 1 the work failed, 2 bad usage).
#include "common/files.h"
#include "tests/support/kelmsim_process.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Runs the built kelmctl and kelmsim programs as child processes in a throwaway folder and checks
// what they print and the status they exit with. Home is that folder: it starts with only the
// English language file copied from the source assets, written empty if the asset cannot be read.
// Run starts a program from the run directory with that folder as the place it runs in. Each test
// makes its own Home, so no test sees another's files.
struct Home : TempDir {
    Home() {
        Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    }
    ProgramResult Run(const std::string& program, const std::string& args) const {
        return RunProgramIn(path(), RunDir() + "/" + program, args);
    }
};

} // namespace

TEST(CommandLine, VersionNamesTheProgramTheReleaseAndTheSourceRevision) {
    Home home;
    // The pattern must cover the whole of standard output, because regex_match is used rather than
    // a search: a lower-case name, release 1.0, a revision made only of letters, digits and ". _ +
    // -", and one final newline.
    const std::regex line(R"(([a-z]+) 1\.0 \(revision [A-Za-z0-9._+-]+\)\n)");
    for (const char* program : {"kelmctl", "kelmsim"}) {
        SCOPED_TRACE(program);
        const ProgramResult r = home.Run(program, "--version");
        EXPECT_EQ(r.exit, 0) << r.err;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(r.out, match, line)) << r.out;
        // The captured name must be the program that was run, so one program printing the other's
        // name fails.
        EXPECT_EQ(match[1], program);
        EXPECT_EQ(r.err, "");
    }
}

TEST(CommandLine, AMistypedCommandOrOptionIsNamedWithTheOneMeant) {
    Home home;
    struct Case {
        const char* program;
        const char* args;
        const char* said; // the first line on standard error
    };
    const Case cases[] = {
        {"kelmctl", "downlaod --port sim:A",
         "kelmctl: 'downlaod' is not a command. Did you mean 'download'?"},
        {"kelmctl", "help", "kelmctl: 'help' is not a command. Did you mean '--help'?"},
        {"kelmctl", "--port sim:A status",
         "kelmctl: '--port' goes after the command it is for: calls, check, download, identify, remote, "
         "status, "
         "upload."},
        {"kelmctl", "customers lsit", "kelmctl customers: 'lsit' is not a command. Did you mean 'list'?"},
        {"kelmctl", "frobnicate", "kelmctl: 'frobnicate' is not a command."},
        {"kelmctl", "download --prot sim:A",
         "kelmctl download: '--prot' is not an option. Did you mean '--port'?"},
        {"kelmsim", "--varient A", "kelmsim: '--varient' is not an option. Did you mean '--variant'?"},
        {"kelmsim", "A", "kelmsim: The following argument was not expected: A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ProgramResult r = home.Run(c.program, c.args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.said) << r.err;
        // Besides the first line, every usage error must also point the user to a "Run '<program>"
        // hint somewhere in standard error.
        EXPECT_NE(r.err.find(std::string("Run '") + c.program), std::string::npos) << r.err;
    }
}

TEST(CommandLine, BadValuesAreUsageErrorsInBothPrograms) {
    Home home;
    struct Case {
        const char* program;
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"kelmsim", "--variant X", "--variant"},
        {"kelmsim", "--fault nosuch", "--fault"},
        {"kelmctl", "customers delete 0",
         "'0' is not a customer's serial: serials are whole numbers from 1 up (kelmctl customers list shows "
         "them)"},
        {"kelmctl", "customers export -5", "is not a customer's serial"},
        {"kelmctl", "customers export 99999999999", "is not a customer's serial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ProgramResult r = home.Run(c.program, c.args);
        EXPECT_EQ(r.exit, 2) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // No message may show a number in floating-point form ending in "e+308", as an overflowing
        // serial such as 99999999999 might.
        EXPECT_EQ(r.err.find("e+308"), std::string::npos) << r.err;
    }
}

// The data folder the README promises is there from the first command on: an archive
// command in a fresh run folder says what is (or is not) in the archive, not that a
// folder is missing.
TEST(CommandLine, AFreshRunFolderHasItsDataFolderFromTheFirstCommand) {
    Home home;
    // The folder starts without Data, so the checks below prove that the first command itself
    // creates it.
    ASSERT_FALSE(DirectoryExists(home / "Data"));
    const ProgramResult exported = home.Run("kelmctl", "customers export 99");
    // The exit status is 1 rather than 2: serial 99 is well formed, so this is failed work, unlike
    // the usage errors for "0" or "-5".
    EXPECT_EQ(exported.exit, 1);
    EXPECT_EQ(exported.err, "No customer of this program has the serial 99\n");
    // The data folder stays behind even though the export failed.
    EXPECT_TRUE(DirectoryExists(home / "Data/VR7214"));
    const ProgramResult listed = home.Run("kelmctl", "customers list");
    EXPECT_EQ(listed.exit, 0) << listed.err;
    // An empty archive lists only the tab-separated header line.
    EXPECT_EQ(listed.out, "SerialCli\tCodiceCliente\tNome\tComune\tRel_firmware\n");
}
