/*
 * Reads outside files under a size limit and writes into folders through an open descriptor, so
 * symbolic links are refused rather than followed. ReadFileAtMost opens with optional O_NOFOLLOW,
 * checks the type and size with fstat, then reads in a loop capped at one byte past the limit.
 * NoFollowFolder owns one directory descriptor; Kind, SubFolder, Write and the removals all act
 * relative to it through the *at calls. The descriptor moves between objects and is never copied,
 * and the local Descriptor closes each file opened for a single read or write.
 */
#include "common/bounded_files.h"

#include "common/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <utility>

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Divides by 1024 until the value is under 1024 or the units run out, so anything of 1024 TiB or
// more stays in TiB. Below 10 one decimal is shown and a trailing ".0" is cut. For example, 1536
// gives "1.5 KiB", 2048 gives "2.0", which is trimmed to "2 KiB", and 500 gives "500 bytes".
std::string SizeText(std::uintmax_t bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char number[32];
    std::snprintf(number, sizeof number, unit == 0 || value >= 10 ? "%.0f" : "%.1f", value);
    std::string text = number;
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text + " " + units[unit];
}

BoundedRead ReadFileAtMost(const std::string& path, std::uintmax_t limit, std::string_view what,
                           Links links) {
    BoundedRead read;
    // Only refusals set Refused; open, fstat and read failures leave it false, so the caller may
    // retry those.
    const auto refuse = [&](std::string message) {
        read.Error = std::move(message);
        read.Refused = true;
        return read;
    };
    // Non-blocking: a FIFO placed where the file should be must not hold the program up.
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const Descriptor file{::open(path.c_str(), flags)};
    if (file.fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW, ELOOP means the last path component is a symbolic link.
        if (error == ELOOP && links == Links::Refuse)
            return refuse(std::string(what) + " " + path + " is a symbolic link, which is not followed");
        read.Error = "Cannot open file " + path + ": " + SystemError(error);
        return read;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        read.Error = "Cannot read file " + path + ": " + SystemError(errno);
        return read;
    }
    // FIFOs, devices and directories are refused before any read.
    if (!S_ISREG(info.st_mode))
        return refuse(std::string(what) + " " + path + " is not a plain file");
    const auto tooLarge = [&](std::uintmax_t size) {
        return refuse(std::string(what) + " " + path + " is " + SizeText(size) + ", more than the " +
                      SizeText(limit) + " such a file may be");
    };
    if (std::uintmax_t(info.st_size) > limit)
        return tooLarge(std::uintmax_t(info.st_size));
    // The buffer starts at the size fstat gave, which is within the limit.
    std::string bytes(std::size_t(info.st_size), '\0');
    std::size_t got = 0;
    // It may still grow while being read: never past the limit.
    while (true) {
        // When the buffer is full it grows by 4096 bytes, but never past limit + 1. A full buffer
        // of that size ends the loop at the second check. For example, with a limit of 10, a file
        // that grows to 12 bytes reads 11, and tooLarge reports 11 bytes.
        if (got == bytes.size())
            bytes.resize(std::min<std::uintmax_t>(limit + 1, bytes.size() + 4096));
        if (got == bytes.size())
            break;
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.Error = "Cannot read file " + path + ": " + SystemError(errno);
            return read;
        }
        // A read of zero is end of file. A file that shrank ends here with got below the stat
        // size.
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    if (got > limit)
        return tooLarge(got);
    bytes.resize(got);
    read.Bytes = std::move(bytes);
    return read;
}

NoFollowFolder::~NoFollowFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// The moved-from object is left with -1, so its destructor closes nothing.
NoFollowFolder::NoFollowFolder(NoFollowFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

// The descriptor already held is closed before the other one is taken, so it is not leaked.
NoFollowFolder& NoFollowFolder::operator=(NoFollowFolder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

std::optional<NoFollowFolder> NoFollowFolder::Open(const std::string& path, std::string& error) {
    NoFollowFolder folder;
    // No O_NOFOLLOW here, so the folder's own path may pass through links. Only the entries
    // reached from it are kept from following them.
    folder.m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.m_fd < 0) {
        error = "Cannot open folder " + path + ": " + SystemError(errno);
        return std::nullopt;
    }
    folder.m_path = path;
    return folder;
}

NoFollowFolder::Entry NoFollowFolder::Kind(const std::string& name) const {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW describes a link itself and not its target. Any fstatat failure reads as
    // Missing.
    if (::fstatat(m_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::Missing;
    if (S_ISLNK(info.st_mode))
        return Entry::Link;
    if (S_ISDIR(info.st_mode))
        return Entry::Folder;
    return S_ISREG(info.st_mode) ? Entry::File : Entry::Other;
}

std::optional<NoFollowFolder> NoFollowFolder::SubFolder(const std::string& name, bool& made,
                                                        std::string& error) const {
    const std::string path = JoinNative(m_path, name);
    made = false;
    // EEXIST accepts an existing entry of any kind, and the openat below then rejects a link or a
    // non-folder. made is true only when this call created the folder.
    if (::mkdirat(m_fd, name.c_str(), 0777) == 0)
        made = true;
    else if (errno != EEXIST) {
        error = "Cannot create folder " + path + ": " + SystemError(errno);
        return std::nullopt;
    }
    NoFollowFolder folder;
    folder.m_fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder.m_fd < 0) {
        const int code = errno;
        error = code == ELOOP || code == ENOTDIR
                    ? path + " is a symbolic link or not a folder, which is not followed"
                    : "Cannot open folder " + path + ": " + SystemError(code);
        return std::nullopt;
    }
    folder.m_path = path;
    return folder;
}

FileResult NoFollowFolder::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = JoinNative(m_path, name);
    // O_NOFOLLOW makes a link at name fail with ELOOP instead of writing through it. O_TRUNC
    // empties an existing file first, so a failed write leaves only the bytes written so far.
    const Descriptor file{
        ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666)};
    if (file.fd < 0) {
        const int code = errno;
        return {false, code == ELOOP ? path + " is a symbolic link, which is not followed"
                                     : "Cannot create file " + path + ": " + SystemError(code)};
    }
    std::size_t written = 0;
    // Partial writes continue from where they stopped, EINTR is retried, and a failure or a
    // zero-byte write ends with an error.
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {false, "Cannot write file " + path + ": " + SystemError(errno)};
        written += std::size_t(n);
    }
    return {};
}

// The result is ignored. Without AT_REMOVEDIR, unlinkat removes a link itself, not its target.
void NoFollowFolder::Remove(const std::string& name) const {
    ::unlinkat(m_fd, name.c_str(), 0);
}

// AT_REMOVEDIR removes only an empty folder; the result is ignored.
void NoFollowFolder::RemoveFolder(const std::string& name) const {
    ::unlinkat(m_fd, name.c_str(), AT_REMOVEDIR);
}
