#pragma once
#include "common/files.h"
#include "lexmend/products.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The languages under "LANGUAGE" in a root folder (the current directory in the program).
// Language and file names are matched without regard to case, as on the Windows file
// systems the language sets come from: the language list shows names upper-cased.

struct FileListResult {
    std::vector<std::string> Names; // sorted
    std::vector<std::string> Errors;
};

struct LinesResult {
    std::vector<std::string> Lines;
    bool ok = true;
    std::string Error;
};

class LanguageFolders {
public:
    explicit LanguageFolders(std::string root = ".");

    const std::string& Root() const { return m_root; }
    std::string LanguageDir() const;

    // The language folders: entries of LANGUAGE without an extension.
    std::vector<std::string> Languages() const;

    // Whether LANGUAGE holds an entry whose name begins with name and has no extension;
    // a longer language name that begins with name answers too.
    bool LanguageFolderExists(std::string_view name) const;

    // The folder of a language (an existing one whatever its case, else the name as given).
    std::string FolderOf(std::string_view language) const;
    FileResult CreateLanguageFolder(std::string_view language) const;

    // The language's files: names beginning with the language name, without editor
    // backups (".~xx"), ".RTF" files and the extensions no selected product takes.
    FileListResult ListFiles(std::string_view language, const ProductSelection& products) const;

    // A missing file reads as no lines.
    LinesResult ReadLines(std::string_view language, std::string_view fileName) const;
    // Replaces the file (an existing one whatever its case) with the lines, CR LF ended.
    // The new content is written beside it and moved over it, so a failed write leaves
    // the old file whole.
    FileResult WriteLines(std::string_view language, std::string_view fileName,
                          const std::vector<std::string>& lines) const;

private:
    // Actual name of an entry of folder matching name without regard to case.
    static std::string ResolveEntry(const std::string& folder, std::string_view name);
    std::string m_root;
};
