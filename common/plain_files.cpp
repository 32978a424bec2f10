/*
 * Reads a file's bytes only when it is a regular file, and otherwise names what the path is. On
 * POSIX the file is opened without blocking and checked with fstat on the same descriptor before
 * any read. On Windows the path's type is checked by name first, and ReadFileBytes does the
 * reading.
 */
#include "common/plain_files.h"

#include "common/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string NonRegularKind(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(std::filesystem::path(path), ec);
    // A status error and a missing path both give the empty text, the same as a regular file, so
    // this result alone cannot tell them apart.
    if (ec || !std::filesystem::exists(status))
        return {};
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        return {};
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return "not a plain file";
    }
}

std::optional<std::string> ReadRegularFileBytes(const std::string& path, std::string* error,
                                                std::string* notRegular) {
#ifndef _WIN32
    // Opened without waiting (a FIFO would wait for a writer), then looked at through the
    // very descriptor read from: no window in which the name can be swapped for a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = "Cannot open file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        const std::string kind = NonRegularKind(path);
        if (notRegular)
            *notRegular = kind.empty() ? "not a plain file" : kind;
        if (error)
            *error = path + " is " + (kind.empty() ? "not a plain file" : kind) + ", not a text file";
        return std::nullopt;
    }
    std::string bytes;
    // st_size only sizes the reservation. The loop reads until read returns 0, so a file that
    // changes size meanwhile is still read to its actual end.
    bytes.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, std::size_t(n));
            continue;
        }
        // A read interrupted by a signal is retried. Any other failure closes the descriptor and
        // gives nullopt with the system's message.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = "Cannot read file " + path + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        break;
    }
    ::close(fd);
    return bytes;
#else
    // A path that does not exist passes this check, so ReadFileBytes is the one that reports it.
    if (const std::string kind = NonRegularKind(path); !kind.empty()) {
        if (notRegular)
            *notRegular = kind;
        if (error)
            *error = path + " is " + kind + ", not a text file";
        return std::nullopt;
    }
    return ReadFileBytes(path, error);
#endif
}
