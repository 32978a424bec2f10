#pragma once
#include <string>
#include <vector>

// Where the programs find their files. They have always addressed them relative to the
// folder they were started in; an installed copy (cmake --install, the package) keeps
// them in <prefix>/share/kelm instead and writes what it creates in a folder of the user.

// The folder of the running program's executable; empty when it cannot be found.
std::string RunningProgramDir();

// The data folder an installed copy keeps beside its programs: <programDir>/../share/kelm.
// Empty for an empty programDir.
std::string InstalledDataDir(const std::string& programDir);

// The folder whose LANGUAGE, BITMAP and HELP the program uses: the start folder when it
// holds LANGUAGE/, otherwise the installed data folder when that does, otherwise the
// start folder (whose missing files are then reported as before).
std::string ProgramFilesDir(const std::string& startDir, const std::string& programDir);

// The LANGUAGE folders a language's folder is looked for in, the first that holds it
// winning: the start folder's, then for an installed copy the user's copy (where Lexmend
// saves, so a translator sees their edits of a shipped language) and the installed one.
// A copy that is not installed reads its start folder's alone.
std::vector<std::string> LanguageSearchDirs(const std::string& startDir, const std::string& programDir,
                                            const std::string& userDataDir);

// The per-user folder where an installed copy keeps what it writes (the customer
// archive, Lexmend's settings): $XDG_DATA_HOME/Kelm, by default ~/.local/share/Kelm
// (%LOCALAPPDATA%\Kelm on Windows). Empty when the user has no home folder.
std::string UserDataDir();
