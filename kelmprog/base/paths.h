#pragma once
#include <string>
#include <vector>

// Every folder the program uses, derived from the directory it was started in (not the
// folder of the executable), or for an installed copy started elsewhere from its
// installed data folder.
struct AppPaths {
    std::string StartDir;    // the folder the program's files are addressed from
    std::string DataPath;    // customer master table
    std::string ArchiveDir;  // customer detail tables
    std::string LanguageDir; // ends in a separator; language packs are unpacked here
    // Where a language's folder is looked for, the first that holds it winning (for an
    // installed copy also the user's copy made with Lexmend); DerivePaths: LanguageDir.
    std::vector<std::string> LanguageDirs;
    std::string BitmapDir; // ends in a separator
    std::string HelpDir;   // ends in a separator
};

// The setting value that stands for the data folder beside the program.
inline constexpr const char* kDefaultDataPath = R"(.\DATA)";

// defaultDataRoot is the folder whose "Data" the default setting means; empty: startDir.
AppPaths DerivePaths(const std::string& startDir, const std::string& dataPathSetting, char separator,
                     const std::string& defaultDataRoot = {});
