/*
 * Builds every folder path from the start folder and the stored data setting. The archive folder
 * is derived from the data folder. The language, bitmap and help folders sit beside the start
 * folder, each ending in a separator.
 */
#include "base/paths.h"

#include "base/edition.h"
#include "common/text.h"

AppPaths DerivePaths(const std::string& startDir, const std::string& dataPathSetting, char separator,
                     const std::string& defaultDataRoot) {
    const std::string sep(1, separator);
    AppPaths p;
    p.StartDir = startDir;
    // Only the exact default is re-based: any other text is the installer's own choice.
    p.DataPath = dataPathSetting == kDefaultDataPath
                     ? JoinPath(defaultDataRoot.empty() ? startDir : defaultDataRoot, "Data", separator)
                     : dataPathSetting;
    p.ArchiveDir = JoinPath(p.DataPath, Edition::ArchivePart, separator);
    p.LanguageDir = JoinPath(startDir, "LANGUAGE" + sep, separator);
    // The language search list holds only the start folder's language folder here; LoadSettings
    // replaces it with the full search list.
    p.LanguageDirs = {p.LanguageDir};
    p.BitmapDir = JoinPath(startDir, "BITMAP" + sep, separator);
    p.HelpDir = JoinPath(startDir, "HELP" + sep, separator);
    return p;
}
