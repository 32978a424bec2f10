#pragma once
#include <string>
#include <string_view>

// A fresh folder removed with everything in it, in memory (/dev/shm) where the system
// has one: the archive syncs every commit to disk, which on a busy build machine costs
// far more than the tests themselves, and a killed process leaves the same files in
// memory as on disk.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(std::string_view part) const;
    // Writes bytes to a file inside, creating its folders.
    std::string Write(std::string_view relative, std::string_view bytes) const;

private:
    std::string m_path;
};
