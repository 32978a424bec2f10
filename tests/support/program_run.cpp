/*
 * Runs one program through the shell inside a test folder. Its standard output is collected
 * through a pipe, its standard error from a file, and its exit code is kept.
 */
#include "tests/support/program_run.h"

#include "common/files.h"

#include <cstdio>
#include <sys/wait.h>

ProgramResult RunProgramIn(const std::string& folder, const std::string& program, const std::string& args,
                           const std::string& inputFile) {
    const std::string errFile = folder + "/stderr.txt";
    // args goes into the command unquoted, so the caller writes its own shell quoting.
    std::string command = "cd '" + folder + "' && XDG_CONFIG_HOME='" + folder + "/cfg' HOME='" + folder +
                          "' '" + program + "' " + args + " 2>'" + errFile + "'";
    if (!inputFile.empty())
        command += " <'" + inputFile + "'";
    ProgramResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If popen fails, the result keeps exit -1 and empty output.
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A program killed by a signal gives exit -1.
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // When the error file cannot be read, err is left empty.
    result.err = ReadFileBytes(errFile).value_or("");
    return result;
}
