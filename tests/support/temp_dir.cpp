/*
 * Creates a fresh, randomly named folder under the system temporary folder and deletes it with all
 * its contents on destruction. Write and operator/ build paths inside that folder, and SourceDir
 * finds the source tree from the environment.
 */
#include "tests/support/temp_dir.h"

#include "common/files.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    // The loop retries with a new random name until create_directory reports that it made a new
    // folder, so an existing folder is never reused.
    for (;;) {
        const fs::path candidate = fs::temp_directory_path() / ("kelm-test-" + std::to_string(rd()));
        if (fs::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempDir::operator/(std::string_view part) const { return (fs::path(m_path) / part).string(); }

std::string TempDir::Write(std::string_view relative, std::string_view bytes) const {
    const fs::path path = fs::path(m_path) / relative;
    fs::create_directories(path.parent_path());
    WriteFileBytes(path.string(), bytes);
    return path.string();
}

std::string SourceDir() {
    const char* dir = std::getenv("KELM_SOURCE_DIR");
    return dir ? dir : KELM_SOURCE_DIR_DEFAULT;
}
