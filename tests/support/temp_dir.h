#pragma once
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // Path of a file or folder inside, joined with "/".
    std::string operator/(std::string_view part) const;
    // Writes bytes to a file inside, creating its folders.
    std::string Write(std::string_view relative, std::string_view bytes) const;

private:
    std::string m_path;
};

// The source tree, for tests that read committed fixtures and assets.
std::string SourceDir();
