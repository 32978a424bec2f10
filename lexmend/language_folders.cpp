#include "lexmend/language_folders.h"

#include "common/text.h"
#include "lexmend/families.h"
#include "lexmend/texts.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
bool IsBackupOrRtf(std::string_view extension) {
    return (extension.size() >= 2 && extension[1] == '~') || UpperAscii(extension) == ".RTF";
}

template <typename Visit> void ForEachEntry(const std::string& folder, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec))
        visit(*it);
}
} // namespace

LanguageFolders::LanguageFolders(std::string root, std::string shippedRoot)
    : m_root(std::move(root)), m_shippedRoot(std::move(shippedRoot)) {}

std::string LanguageFolders::LanguageDir() const {
    return JoinNative(m_root, "LANGUAGE");
}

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

std::string LanguageFolders::WritableFolderOf(std::string_view language) const {
    return JoinNative(LanguageDir(), ResolveEntry(LanguageDir(), language));
}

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
    fs::create_directories(fs::path(folder), ec);
    if (ec)
        return {false, Lx(LexTexts::CannotCreateFolder, {folder, ec.message()})};
    return {};
}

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
        if (file && StartsWithNoCase(name, language) && !IsBackupOrRtf(extension) &&
            !EqualsNoCase(name, kCodePageFile) && ExtensionTaken(extension, products))
            result.Names.push_back(name);
    });
    std::sort(result.Names.begin(), result.Names.end(),
              [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
    return result;
}

LanguageCodePage LanguageFolders::CodePageOf(std::string_view language) const {
    return ReadLanguageCodePage(FolderOf(language));
}

LinesResult LanguageFolders::ReadLines(std::string_view language, std::string_view fileName,
                                       const CodePage& page) const {
    const std::string folder = FolderOf(language);
    const std::string path = JoinNative(folder, ResolveEntry(folder, fileName));
    LinesResult result;
    std::error_code ec;
    if (!fs::exists(fs::path(path), ec))
        return result;
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    if (!bytes) {
        result.ok = false;
        result.Error = error;
        return result;
    }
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
    // ".~wr": an editor-backup extension, so a leftover is never listed as a language file.
    const std::string temporary = path + ".~wr";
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
        fs::copy_file(fs::path(JoinNative(folder, actual)), fs::path(path), fs::copy_options::none, ec);
        if (ec)
            return {false, Lx(LexTexts::CannotCopy, {JoinNative(folder, actual), path, ec.message()}), {}};
        return {true, {}, name};
    }
    return {false, Lx(LexTexts::NoFreeCopyName, {JoinNative(folder, actual)}), {}};
}
