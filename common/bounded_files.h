#pragma once
#include "common/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Files that come from outside (dropped into a folder, written by another editor) read
// with a size limit, and written into a folder without ever following a symbolic link
// that someone placed there: a link inside the language folder must not carry a write to
// a file elsewhere, nor a read of a file elsewhere into the language folder.

// "4 KiB", "16 MiB", "1.5 GiB": a size for a message.
std::string SizeText(std::uintmax_t bytes);

enum class Links { Follow, Refuse };

struct BoundedRead {
    std::optional<std::string> Bytes;
    std::string Error;    // when there are no Bytes
    bool Refused = false; // too large, a link (when refused) or not a plain file: not worth a retry
};

// The whole file at path, when it is a plain file of at most limit bytes. What it is
// called in the message ("language pack", "code-page file") is the caller's.
BoundedRead ReadFileAtMost(const std::string& path, std::uintmax_t limit, std::string_view what,
                           Links links = Links::Follow);

// A folder whose entries are reached without following links (the folder itself may
// be one: it is the installer's choice where the folder lives). POSIX only.
class NoFollowFolder {
public:
    NoFollowFolder() = default;
    ~NoFollowFolder();
    NoFollowFolder(NoFollowFolder&& other) noexcept;
    NoFollowFolder& operator=(NoFollowFolder&& other) noexcept;
    NoFollowFolder(const NoFollowFolder&) = delete;
    NoFollowFolder& operator=(const NoFollowFolder&) = delete;

    // Opens the folder at path; nullopt with error set when it cannot be.
    static std::optional<NoFollowFolder> Open(const std::string& path, std::string& error);

    enum class Entry { Missing, File, Folder, Link, Other };
    Entry Kind(const std::string& name) const;

    // The sub-folder name, made when missing; never a link. nullopt with error set.
    std::optional<NoFollowFolder> SubFolder(const std::string& name, bool& made, std::string& error) const;
    // Writes (creates or replaces) the file name; a link of that name is refused.
    FileResult Write(const std::string& name, std::string_view bytes) const;
    void Remove(const std::string& name) const;
    void RemoveFolder(const std::string& name) const;

    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};
