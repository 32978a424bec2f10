/*
 * Makes a uniquely named folder under /dev/shm, or under the system temp folder when /dev/shm is
 * absent, by trying random names until one can be created. The destructor removes the folder
 * recursively. operator/ and Write build paths inside it.
 */
#include "tests/archive/scratch_dir.h"

#include "common/files.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::random_device random;
    for (;;) {
        const fs::path candidate = base / ("kelm-archive-test-" + std::to_string(random()));
        // create_directory returns false when the name already exists, so the loop tries another
        // random name.
        if (fs::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, error);
}

std::string ScratchDir::operator/(std::string_view part) const {
    return (fs::path(m_path) / part).string();
}

std::string ScratchDir::Write(std::string_view relative, std::string_view bytes) const {
    const fs::path path = fs::path(m_path) / relative;
    fs::create_directories(path.parent_path());
    WriteFileBytes(path.string(), bytes);
    return path.string();
}
