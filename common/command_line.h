#pragma once
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The command-line conventions the programs share: --version prints the program's name,
// release and source revision; help and version end with status 0, bad usage with 2;
// a mistyped command or option is named together with the one most likely meant.

// Adds --version to app, printing VersionLine(programName).
void AddVersionFlag(CLI::App& app, const std::string& programName);

// Parses argv. nullopt: the command line was taken and the program goes on. Otherwise
// the help, the version or the error has been printed and the program ends with the
// returned status.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// The first argument that is neither a command, an option nor a value of app, named
// with the command or option most likely meant ("kelmctl: 'downlaod' is not a command.
// Did you mean 'download'?"); empty when every argument has its place.
std::string MistypedWordMessage(const CLI::App& app, const std::vector<std::string>& args);
