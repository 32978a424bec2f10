/*
 * Maps language names onto folders under root/LANGUAGE, falling back to shippedRoot's LANGUAGE for
 * reading, and lists, reads and writes the language files there with names matched without regard
 * to case. Each read records a FileStamp (existence, size, time, FNV-1a hash) that ChangedSince
 * compares later. A single file is replaced by writing a temporary beside it and renaming it over
 * the old one. A set goes through WriteFileSet: durable temporaries, a journal naming them, the
 * renames, then the journal's removal. RecoverInterruptedSave uses the journal's presence to
 * choose between finishing those renames and deleting leftover temporaries.
 */
#include "lexmend/language_folders.h"
#include "common/plain_files.h"

#include "common/text.h"
#include "lexmend/families.h"
#include "lexmend/texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
// Names the files of a set being replaced; lives only while the set is moved into place.
constexpr const char* kJournal = "lexmend-save.~jnl";
// Beside every file of a set until it is moved into place; an editor-backup extension, so
// a leftover is never listed as a language file.
constexpr const char* kTemporary = ".~wr";

// The extension includes its dot, so a '~' at index 1 marks an editor backup (".~ln3", ".~wr");
// size >= 2 guards that index, and ".rtf" in any case is also left out.
bool IsBackupOrRtf(std::string_view extension) {
    return (extension.size() >= 2 && extension[1] == '~') || UpperAscii(extension) == ".RTF";
}

// Iteration errors end the walk quietly: a missing or unreadable folder visits nothing, and an
// error midway stops at that entry.
template <typename Visit> void ForEachEntry(const std::string& folder, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec))
        visit(*it);
}
} // namespace

// The "lexmend-" prefix also covers the save journal, so it is never listed as a language file.
bool IsSideFile(std::string_view fileName) {
    return EqualsNoCase(fileName, kCodePageFile) || StartsWithNoCase(fileName, "lexmend-");
}

// Exists is set because the bytes were read; an unreadable time is stored as 0, so a later time
// comparison falls through to hashing.
FileStamp StampOf(const std::string& path, std::string_view bytes) {
    FileStamp stamp;
    std::error_code ec;
    const auto time = fs::last_write_time(fs::path(path), ec);
    stamp.Exists = true;
    stamp.Size = bytes.size();
    stamp.Time = ec ? 0 : std::int64_t(time.time_since_epoch().count());
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    stamp.Hash = hash;
    return stamp;
}

// Cheapest checks first: existence, then size, then time. Only when the time differs or cannot be
// read is the file reread and hashed, so a file touched but unchanged counts as unchanged. An
// unreadable file counts as changed.
bool ChangedSince(const FileStamp& stamp, const std::string& path) {
    std::error_code ec;
    const bool exists = fs::exists(fs::path(path), ec);
    if (exists != stamp.Exists)
        return true;
    if (!exists)
        return false;
    if (fs::file_size(fs::path(path), ec) != stamp.Size || ec)
        return true;
    const auto time = fs::last_write_time(fs::path(path), ec);
    if (!ec && std::int64_t(time.time_since_epoch().count()) == stamp.Time)
        return false;
    const auto bytes = ReadRegularFileBytes(path);
    return !bytes || StampOf(path, *bytes).Hash != stamp.Hash;
}

LanguageFolders::LanguageFolders(std::string root, std::string shippedRoot)
    : m_root(std::move(root)), m_shippedRoot(std::move(shippedRoot)) {}

std::string LanguageFolders::LanguageDir() const {
    return JoinNative(m_root, "LANGUAGE");
}

// Root's LANGUAGE is walked before the shipped one, so a language present in both is listed once,
// under root's spelling; only directories without an extension count.
std::vector<std::string> LanguageFolders::Languages() const {
    std::vector<std::string> names;
    for (const std::string& root : {m_root, m_shippedRoot}) {
        if (root.empty())
            continue;
        ForEachEntry(JoinNative(root, "LANGUAGE"), [&](const fs::directory_entry& entry) {
            std::error_code ec;
            const std::string name = entry.path().filename().string();
            const bool known = std::any_of(names.begin(), names.end(),
                                           [&](const std::string& n) { return EqualsNoCase(n, name); });
            if (!known && entry.is_directory(ec) && FileExtension(name).empty())
                names.push_back(name);
        });
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
    return names;
}

// Unlike Languages, the entry need not be a directory; every entry is visited, the flag only ever
// turning true.
bool LanguageFolders::LanguageFolderExists(std::string_view name) const {
    bool found = false;
    for (const std::string& root : {m_root, m_shippedRoot}) {
        if (root.empty())
            continue;
        ForEachEntry(JoinNative(root, "LANGUAGE"), [&](const fs::directory_entry& entry) {
            const std::string entryName = entry.path().filename().string();
            found = found || (StartsWithNoCase(entryName, name) && FileExtension(entryName).empty());
        });
    }
    return found;
}

std::string LanguageFolders::ResolveEntry(const std::string& folder, std::string_view name) {
    return EntryNameNoCase(folder, name);
}

// An existing entry's actual name is used, so writes go into "ENGLISH" even when asked for
// "English".
std::string LanguageFolders::WritableFolderOf(std::string_view language) const {
    return JoinNative(LanguageDir(), ResolveEntry(LanguageDir(), language));
}

// The own folder wins when it exists or no shipped root is set; the shipped one is used only when
// it exists, and otherwise the own path is returned, so a new language reads as empty from where
// it will be written.
std::string LanguageFolders::FolderOf(std::string_view language) const {
    const std::string own = WritableFolderOf(language);
    if (m_shippedRoot.empty() || DirectoryExists(own))
        return own;
    const std::string shippedDir = JoinNative(m_shippedRoot, "LANGUAGE");
    const std::string shipped = JoinNative(shippedDir, ResolveEntry(shippedDir, language));
    return DirectoryExists(shipped) ? shipped : own;
}

FileResult LanguageFolders::CreateLanguageFolder(std::string_view language) const {
    std::error_code ec;
    const std::string folder = WritableFolderOf(language);
    // create_directories also makes LANGUAGE itself when it is missing.
    fs::create_directories(fs::path(folder), ec);
    if (ec)
        return {false, Lx(LexTexts::CannotCreateFolder, {folder, ec.message()})};
    return {};
}

// An entry whose type cannot be read is reported with its error. Names not starting with the
// language name, backups, .RTF, side files and extensions no selected product takes are skipped
// silently before the plain-file check, so only would-be language files are reported as left out.
FileListResult LanguageFolders::ListFiles(std::string_view language, const ProductSelection& products) const {
    FileListResult result;
    ForEachEntry(FolderOf(language), [&](const fs::directory_entry& entry) {
        std::error_code ec;
        const std::string name = entry.path().filename().string();
        const bool file = entry.is_regular_file(ec);
        if (ec) {
            result.Errors.push_back(name + ": " + ec.message());
            return;
        }
        const std::string extension = FileExtension(name);
        if (!StartsWithNoCase(name, language) || IsBackupOrRtf(extension) || IsSideFile(name) ||
            !ExtensionTaken(extension, products))
            return;
        if (!file) {
            // A folder or a FIFO named like a language file is not read, and said so.
            result.Errors.push_back(
                Lx(LexTexts::NotAPlainFileLeftOut, {name, NonRegularKind(entry.path().string())}));
            return;
        }
        result.Names.push_back(name);
    });
    std::sort(result.Names.begin(), result.Names.end(),
              [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
    return result;
}

LanguageCodePage LanguageFolders::CodePageOf(std::string_view language) const {
    return ReadLanguageCodePage(FolderOf(language));
}

// A missing file gives ok, no lines and a stamp with Exists false, which ChangedSince treats as
// unchanged while the file stays absent.
LinesResult LanguageFolders::ReadLines(std::string_view language, std::string_view fileName,
                                       const CodePage& page) const {
    const std::string folder = FolderOf(language);
    const std::string path = JoinNative(folder, ResolveEntry(folder, fileName));
    LinesResult result;
    std::error_code ec;
    if (!fs::exists(fs::path(path), ec))
        return result;
    std::string error, kind;
    const auto bytes = ReadRegularFileBytes(path, &error, &kind);
    if (!bytes) {
        result.ok = false;
        result.Error = kind.empty() ? error : Lx(LexTexts::NotAPlainFile, {kind});
        return result;
    }
    result.Stamp = StampOf(path, *bytes);
    LanguageFileText text = DecodeLanguageFile(*bytes, page, fileName);
    if (!text.ok) {
        result.ok = false;
        result.Error = text.Error;
        return result;
    }
    result.Notice = std::move(text.Notice);
    result.Lines = SplitLines(text.Text);
    return result;
}

FileResult LanguageFolders::WriteLines(std::string_view language, std::string_view fileName,
                                       const std::vector<std::string>& lines) const {
    const std::string folder = WritableFolderOf(language);
    const std::string path = JoinNative(folder, ResolveEntry(folder, fileName));
    // A folder or other non-plain entry at the path is refused before anything is written.
    if (const std::string kind = NonRegularKind(path); !kind.empty())
        return {false, Lx(LexTexts::NotWrittenNotAPlainFile, {path, kind})};
    // ".~wr": an editor-backup extension, so a leftover is never listed as a language file.
    const std::string temporary = path + ".~wr";
    // A failed write or rename leaves the old file in place; the temporary is removed in either
    // case.
    const FileResult written = WriteFileBytes(temporary, JoinLinesCrLf(lines));
    if (!written.ok) {
        std::error_code ignored;
        fs::remove(fs::path(temporary), ignored);
        return written;
    }
    std::error_code ec;
    fs::rename(fs::path(temporary), fs::path(path), ec);
    if (ec) {
        fs::remove(fs::path(temporary), ec);
        return {false, Lx(LexTexts::CannotReplaceFile, {path})};
    }
    return {};
}

// Answers ok with an empty Name when the writable folder has no such file. Candidates run from
// base through base-999; one is skipped when it exists or resolves to an entry spelled
// differently. A file without an extension, "README", gives "README.~".
KeptCopy LanguageFolders::KeepCopy(std::string_view language, std::string_view fileName) const {
    const std::string folder = WritableFolderOf(language);
    const std::string actual = ResolveEntry(folder, fileName);
    std::error_code exists;
    if (!fs::exists(fs::path(JoinNative(folder, actual)), exists))
        return {}; // nothing there is replaced: a shipped file stays where it is
    const std::string extension = FileExtension(actual);
    const std::string stem = actual.substr(0, actual.size() - extension.size());
    const std::string base = stem + ".~" + (extension.empty() ? std::string() : extension.substr(1));
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const std::string path = JoinNative(folder, name);
        std::error_code ec;
        if (fs::exists(fs::path(path), ec) || ResolveEntry(folder, name) != name)
            continue;
        // copy_options::none fails rather than overwrite a file that appeared since the check.
        fs::copy_file(fs::path(JoinNative(folder, actual)), fs::path(path), fs::copy_options::none, ec);
        if (ec)
            return {false, Lx(LexTexts::CannotCopy, {JoinNative(folder, actual), path, ec.message()}), {}};
        return {true, {}, name};
    }
    return {false, Lx(LexTexts::NoFreeCopyName, {JoinNative(folder, actual)}), {}};
}

std::string LanguageFolders::ReadPath(std::string_view language, std::string_view fileName) const {
    const std::string folder = FolderOf(language);
    return JoinNative(folder, ResolveEntry(folder, fileName));
}

std::string LanguageFolders::WritePath(std::string_view language, std::string_view fileName) const {
    const std::string folder = WritableFolderOf(language);
    return JoinNative(folder, ResolveEntry(folder, fileName));
}

namespace {
// Written and flushed to the disk before it is named in a journal.
FileResult WriteDurably(const std::string& path, std::string_view bytes) {
#ifndef _WIN32
    // O_TRUNC overwrites a temporary left by an earlier attempt; the loop resumes short writes and
    // retries on EINTR.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return {false, Lx(LexTexts::CannotWrite, {path, std::strerror(errno)})};
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            return {false, Lx(LexTexts::CannotWrite, {path, std::strerror(error)})};
        }
        done += std::size_t(n);
    }
    // fsync before close puts the bytes on disk before the journal names the file; errno is taken
    // before close can change it.
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !synced)
        return {false, Lx(LexTexts::CannotWrite, {path, std::strerror(error)})};
    return {};
#else
    // On Windows the plain write is used, without a flush.
    return WriteFileBytes(path, bytes);
#endif
}

// Flushes the folder itself so that new names (temporaries, journal, renames) reach the disk;
// failures are ignored.
void SyncFolder(const std::string& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(fs::path(path), ignored);
}
} // namespace

// Every target is checked before anything is written. A failure before the journal is written
// discards the temporaries and leaves the old files; a failure after it leaves the journal for
// recovery.
FileResult LanguageFolders::WriteFileSet(std::string_view language, const std::vector<FileToWrite>& files,
                                         std::vector<FileStamp>* stamps) const {
    const std::string folder = WritableFolderOf(language);
    std::vector<std::string> paths;
    for (const auto& file : files) {
        paths.push_back(JoinNative(folder, ResolveEntry(folder, file.Name)));
        if (const std::string kind = NonRegularKind(paths.back()); !kind.empty())
            return {false, Lx(LexTexts::NotWrittenNotAPlainFile, {paths.back(), kind})};
    }
    // discard(n) removes the first n temporaries; i + 1 includes the one whose write failed, which
    // may be partly written.
    const auto discard = [&](std::size_t written) {
        for (std::size_t i = 0; i < written; ++i)
            RemoveQuietly(paths[i] + kTemporary);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileResult written = WriteDurably(paths[i] + kTemporary, files[i].Bytes);
        if (!written.ok) {
            discard(i + 1);
            return written;
        }
    }
    // The commit point: from here on the next start finishes the set.
    std::string journal;
    // Only file names go into the journal, CR LF separated; recovery rebuilds the paths within the
    // same folder.
    for (const auto& path : paths)
        journal += fs::path(path).filename().string() + "\r\n";
    const std::string journalPath = JoinNative(folder, kJournal);
    if (const FileResult written = WriteDurably(journalPath, journal); !written.ok) {
        discard(files.size());
        RemoveQuietly(journalPath);
        return written;
    }
    // The journal's entry is made durable before any rename.
    SyncFolder(folder);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::error_code ec;
        fs::rename(fs::path(paths[i] + kTemporary), fs::path(paths[i]), ec);
        if (ec) // the journal stays: the next start moves the rest into place
            return {false, Lx(LexTexts::CannotReplaceFile, {paths[i]}) + ": " + ec.message()};
        // Receives how many files are in place so far: 1 after the first rename, files.size()
        // after the last.
        if (AfterSetRename)
            AfterSetRename(i + 1);
    }
    // The renames are made durable before the journal goes, so a crash cannot lose them once the
    // journal has been removed.
    SyncFolder(folder);
    RemoveQuietly(journalPath);
    // Stamps are computed from the bytes given rather than by rereading, in the order of files.
    if (stamps) {
        stamps->clear();
        for (std::size_t i = 0; i < paths.size(); ++i)
            stamps->push_back(StampOf(paths[i], files[i].Bytes));
    }
    return {};
}

std::string LanguageFolders::RecoverInterruptedSave(std::string_view language) const {
    const std::string folder = WritableFolderOf(language);
    // No writable folder means nothing was ever saved there: empty answer.
    if (!DirectoryExists(folder))
        return {};
    const std::string journalPath = JoinNative(folder, kJournal);
    // A journal means the commit point was passed. Each named file whose temporary remains is
    // moved into place; files already moved have no temporary and are skipped. Then the journal is
    // removed and the count of files moved is reported.
    if (FileExists(journalPath)) {
        const auto journal = ReadRegularFileBytes(journalPath);
        std::size_t finished = 0;
        for (const auto& name : journal ? SplitLines(*journal) : std::vector<std::string>{}) {
            if (name.empty() || name.find_first_of("/\\") != std::string::npos)
                continue; // only names inside this folder
            const std::string path = JoinNative(folder, name);
            std::error_code ec;
            if (fs::exists(fs::path(path + kTemporary), ec)) {
                fs::rename(fs::path(path + kTemporary), fs::path(path), ec);
                finished += ec ? 0 : 1;
            }
        }
        SyncFolder(folder);
        RemoveQuietly(journalPath);
        return Lx(LexTexts::SaveFinished, {folder, Num(finished)});
    }
    // Without a journal the save stopped before committing, so every entry ending in ".~wr" (and
    // longer than that suffix) is deleted and the old files stand.
    std::size_t discarded = 0;
    ForEachEntry(folder, [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        if (name.size() > std::string_view(kTemporary).size() && name.ends_with(kTemporary)) {
            RemoveQuietly(entry.path().string());
            ++discarded;
        }
    });
    return discarded ? Lx(LexTexts::SaveRolledBack, {folder, Num(discarded)}) : std::string();
}
