#pragma once
#include "common/code_page.h"
#include "common/files.h"
#include "common/language_code_page.h"
#include "lexmend/products.h"

#include <cstdint>
#include <functional>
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

// What a file was when it was read, to tell later whether another program changed it.
struct FileStamp {
    bool Exists = false;
    std::uintmax_t Size = 0;
    std::int64_t Time = 0; // modification time, in the file system's ticks
    std::uint64_t Hash = 0;
};
FileStamp StampOf(const std::string& path, std::string_view bytes);
// Whether the file at path is no longer what stamp says: its size, or (when its time
// moved) its content, differs; or it came or went.
bool ChangedSince(const FileStamp& stamp, const std::string& path);

struct LinesResult {
    std::vector<std::string> Lines; // bytes of the language's code page
    bool ok = true;
    std::string Error;
    std::string Notice; // the file was converted (a UTF-16 or UTF-8 file)
    FileStamp Stamp;    // what was read
};

// Files of a language folder that are not language files: the code-page declaration and
// Lexmend's own side files ("lexmend-..."), which no program reads as texts.
bool IsSideFile(std::string_view fileName);

// One file of a set written together.
struct FileToWrite {
    std::string Name;
    std::string Bytes;
};

struct KeptCopy {
    bool ok = true;
    std::string error;
    std::string Name; // the copy's file name
};

class LanguageFolders {
public:
    // shippedRoot: a folder whose LANGUAGE (an installed, read-only one) is read where
    // root's LANGUAGE lacks a language; everything is written under root.
    explicit LanguageFolders(std::string root = ".", std::string shippedRoot = {});

    const std::string& Root() const { return m_root; }
    std::string LanguageDir() const;
    const std::string& ShippedRoot() const { return m_shippedRoot; }

    // The language folders: entries of LANGUAGE without an extension.
    std::vector<std::string> Languages() const;

    // Whether LANGUAGE holds an entry whose name begins with name and has no extension;
    // a longer language name that begins with name answers too.
    bool LanguageFolderExists(std::string_view name) const;

    // The folder a language is read from (an existing one whatever its case, the
    // shipped one when only that exists, else the name as given under LanguageDir).
    std::string FolderOf(std::string_view language) const;
    // The folder a language is written to: always under LanguageDir.
    std::string WritableFolderOf(std::string_view language) const;
    FileResult CreateLanguageFolder(std::string_view language) const;

    // The language's files: names beginning with the language name, without editor
    // backups (".~xx"), ".RTF" files, the code-page declaration and the extensions no
    // selected product takes.
    FileListResult ListFiles(std::string_view language, const ProductSelection& products) const;

    // The code page the language's files are written in (its codepage.ini).
    LanguageCodePage CodePageOf(std::string_view language) const;

    // A missing file reads as no lines. A UTF-8 file is converted to the page, or
    // refused when it holds characters the page cannot store.
    LinesResult ReadLines(std::string_view language, std::string_view fileName,
                          const CodePage& page = CodePage::Windows1252()) const;
    // Copies a file that a save is about to replace under an editor-backup name
    // (English.ln3 as English.~ln3, English.~ln3-2, ...), never over an existing file:
    // the language's file listing leaves such names out.
    KeptCopy KeepCopy(std::string_view language, std::string_view fileName) const;
    // Replaces the file (an existing one whatever its case) with the lines, CR LF ended.
    // The new content is written beside it and moved over it, so a failed write leaves
    // the old file whole.
    FileResult WriteLines(std::string_view language, std::string_view fileName,
                          const std::vector<std::string>& lines) const;
    // Replaces a set of files so that an interruption at any moment (a kill, a crash, a
    // full disk) leaves either every old file or every new one: all are written beside
    // their place first, a journal then names them, and only then are they moved over the
    // old ones. The next RecoverInterruptedSave finishes a set whose journal was written
    // and throws away one whose was not. Gives the stamps of the files written.
    FileResult WriteFileSet(std::string_view language, const std::vector<FileToWrite>& files,
                            std::vector<FileStamp>* stamps = nullptr) const;
    // Finishes or rolls back a set an interruption left in the language's folder; gives
    // what was done (UTF-8), or empty when there was nothing to do.
    std::string RecoverInterruptedSave(std::string_view language) const;
    // The full path of a file of the language as read (FolderOf) or written.
    std::string ReadPath(std::string_view language, std::string_view fileName) const;
    std::string WritePath(std::string_view language, std::string_view fileName) const;

    // For tests: called after each file of a set is moved into place (with how many are).
    std::function<void(std::size_t)> AfterSetRename;

private:
    // Actual name of an entry of folder matching name without regard to case.
    static std::string ResolveEntry(const std::string& folder, std::string_view name);
    std::string m_root;
    std::string m_shippedRoot;
};
