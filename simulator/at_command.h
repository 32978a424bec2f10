#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class CommandForm { Exec, Set, Read, Test };

// One command of a command line: "+CPBR" with its form and the raw text after "=".
struct AtCommand {
    std::string name; // upper case: "" for a bare AT, "E", "&F", "+CSQ", "^SCID"
    CommandForm form = CommandForm::Exec;
    std::string args;
};

struct CommandLine {
    bool isAt = false; // false: not a command line (no AT prefix), the module stays silent
    std::vector<AtCommand> commands;
    bool malformed = false;
};

// Modules take the prefix and the command names in any letter case; arguments keep theirs.
CommandLine ParseCommandLine(std::string_view line);

// Arguments split at commas outside double quotes; quotes removed, blanks around a
// value dropped. "1,\"+39 02\",,\"A,B\"" gives 1 / +39 02 / (empty) / A,B.
std::vector<std::string> SplitArgs(std::string_view args);

// Whether the argument was written in double quotes (needed where a bare and a quoted
// form mean different things).
bool IsQuoted(std::string_view arg);

} // namespace sim
