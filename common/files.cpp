/*
 * Whole-file reads and writes through standard streams and C stdio that report failure in their
 * return values, the line splitting and joining of 8-bit text files, and file-system checks. Reads
 * give nullopt with an optional message; writes give a result whose text includes strerror where
 * errno describes the failure. No function here keeps state between calls.
 */
#include "common/files.h"

#include "common/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    // errno is read straight after the failed open, before anything else can change it.
    if (!in) {
        if (error)
            *error = "Cannot open file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The library reports a failing read (an I/O error, a folder opened as a file) by
    // throwing from inside the stream buffer.
    try {
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only bad() counts as a failed read; a read that simply reaches the end returns the
        // bytes.
        if (!in.bad())
            return bytes;
    } catch (const std::exception& e) {
        if (error)
            *error = "Cannot read file " + path + ": " + e.what();
        return std::nullopt;
    }
    if (error)
        *error = "Cannot read file " + path;
    return std::nullopt;
}

FileResult WriteFileBytes(const std::string& path, std::string_view bytes) {
    // trunc replaces whatever the file held before.
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (!out)
        return {false, "Cannot create file " + path + ": " + std::strerror(errno)};
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing before the check makes a failed flush of buffered bytes show in the stream state.
    out.close();
    if (!out)
        return {false, "Cannot write file " + path};
    return {};
}

CreateResult CreateNewFile(const std::string& path, std::string_view bytes) {
    // "x": the file is created, or the open fails, in one step (no race with another writer).
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) {
        const int error = errno;
        std::error_code ec;
        // The exists check also sets Exists when the open fails with another errno for a name
        // already taken, a folder included.
        if (error == EEXIST || std::filesystem::exists(std::filesystem::path(path), ec))
            return {false, true, path + " exists"};
        return {false, false, "Cannot create file " + path + ": " + std::strerror(error)};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, since buffered bytes are only written out there.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        return {false, false, "Cannot write file " + path};
    return {};
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb\n\rc" gives "a", "b", "", "c": CR LF is one line end, while LF followed by CR is
    // two.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is kept; empty text gives no lines.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    // The last line gets CR LF too, so SplitLines of the result gives back the same lines when
    // none holds CR or LF.
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed check into false instead of an exception.
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(path), ec);
}

std::string EntryNameNoCase(const std::string& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The exact name is tried first, so the folder is listed only when the case differs or nothing
    // exists.
    if (fs::exists(fs::path(folder) / fs::path(std::string(name)), ec))
        return std::string(name);
    // Listing stops at the first error; the first entry, in directory order, that matches without
    // case wins.
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name))
            return entry;
    }
    return std::string(name);
}
