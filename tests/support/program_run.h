#pragma once
#include <string>

// What a program run through the shell left behind.
struct ProgramResult {
    int exit = -1;
    std::string out;
    std::string err;
};

// Runs `program args` in `folder` with its settings under `folder`/cfg (XDG_CONFIG_HOME
// and HOME point there), standard input from `inputFile` when one is given. Standard
// error is collected through a file in the folder.
ProgramResult RunProgramIn(const std::string& folder, const std::string& program, const std::string& args,
                           const std::string& inputFile = {});
