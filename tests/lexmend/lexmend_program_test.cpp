// The lexmend program itself, as a script runs it.
#include "common/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>

TEST(LexmendProgram, MasterDigestTakesOnlyAPhraseThatCanTurnMasterModeOn) {
    TempDir dir;
    struct Case {
        std::string phrase;
        int exit;
    };
    const Case cases[] = {
        {"SHORT", 2}, {"ABCDEFGHIJK1", 2}, {"abcdefghijkl", 2}, {"", 2}, {" QWERTYUIOPAS ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        dir.Write("phrase.txt", c.phrase + "\n");
        const ProgramResult run =
            RunProgramIn(dir.path(), LEXMEND_PROGRAM, "--master-digest", dir / "phrase.txt");
        EXPECT_EQ(run.exit, c.exit) << run.err;
        if (c.exit == 0)
            EXPECT_EQ(run.out.substr(0, 24), "[Advanced]\nMasterDigest=");
        else
            EXPECT_NE(run.err.find("12 capital letters"), std::string::npos);
    }
}

// A display that cannot be reached (or a platform that is missing) is the machine's
// setting: the program says so and ends with status 1, where Qt alone would abort.
TEST(LexmendProgram, AWindowSystemOutOfReachEndsWithAMessageInsteadOfAnAbort) {
    TempDir dir;
    for (const char* qtOptions : {"-platform xcb -display /nonexistent:0", "-platform nosuchplatform"}) {
        SCOPED_TRACE(qtOptions);
        const ProgramResult run = RunProgramIn(dir.path(), LEXMEND_PROGRAM, qtOptions);
        EXPECT_EQ(run.exit, 1) << run.err;
        EXPECT_NE(run.err.find("Lexmend cannot open its window"), std::string::npos) << run.err;
    }
}

// A mistyped option is an error, not a window; Qt's own options still reach the window.
TEST(LexmendProgram, AMistypedOptionIsNamedWithTheNearestAndExitsTwo) {
    TempDir dir;
    const ProgramResult typo = RunProgramIn(dir.path(), LEXMEND_PROGRAM, "--orgin English");
    EXPECT_EQ(typo.exit, 2);
    EXPECT_NE(typo.err.find("--orgin"), std::string::npos) << typo.err;
    EXPECT_NE(typo.err.find("--origin"), std::string::npos) << typo.err;
    const ProgramResult stray = RunProgramIn(dir.path(), LEXMEND_PROGRAM, "--frobnicate");
    EXPECT_EQ(stray.exit, 2);
    EXPECT_NE(stray.err.find("--frobnicate"), std::string::npos) << stray.err;
    // Qt's options are not refused: the window's start then fails for want of a display.
    const ProgramResult qt = RunProgramIn(dir.path(), LEXMEND_PROGRAM, "-platform nosuchplatform -reverse");
    EXPECT_EQ(qt.exit, 1) << qt.err;
}

TEST(LexmendProgram, VersionNamesTheProgramItsVersionAndRevision) {
    TempDir dir;
    const ProgramResult run = RunProgramIn(dir.path(), LEXMEND_PROGRAM, "--version");
    EXPECT_EQ(run.exit, 0) << run.err;
    // The same line as every other program's.
    EXPECT_TRUE(std::regex_match(run.out, std::regex(R"(lexmend 1\.0 \(revision [A-Za-z0-9._+-]+\)\n)")))
        << run.out;
    EXPECT_EQ(run.err, "");
}
