#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
}

// The program's command line beyond what CLI11 checks itself.

// Options CLI11 left over are Qt's own (-platform, -style, ...) or a mistake: a mistyped
// option (--orgin) must not quietly open the window. Gives the message for the first
// that is neither, naming the nearest of the program's options, or empty.
std::string UnknownOptionProblem(const std::vector<std::string>& remaining, const CLI::App& cli);

// Where the languages are read and written. A copy installed for every user keeps its
// languages in a folder it cannot write: it then works on the user's copy
// ($XDG_DATA_HOME/Kelm/LANGUAGE), reading the installed languages the copy lacks.
struct WorkFolders {
    std::string Root;        // holds the LANGUAGE folder written to
    std::string ShippedRoot; // holds the installed LANGUAGE read beneath it; empty: none
};
// root: the files folder the program found (".", or the installed data folder).
WorkFolders ChooseWorkFolders(const std::string& root, const std::string& userDataDir);
