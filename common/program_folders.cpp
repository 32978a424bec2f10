/*
 * Works out where the programs' data lives. A start folder holding LANGUAGE wins; otherwise the
 * share/kelm folder beside the executable's parent folder is used. For language lookup the
 * per-user data folder is searched between those two. RunningProgramDir feeds InstalledDataDir,
 * and UserDataDir supplies LanguageSearchDirs' third argument. Failures give an empty string or
 * fall back to the start folder rather than raising errors.
 */
#include "common/program_folders.h"

#include "common/files.h"
#include "common/text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {
constexpr const char* kLanguageFolder = "LANGUAGE";

bool HoldsLanguages(const std::string& dir) {
    return !dir.empty() && DirectoryExists(JoinNative(dir, kLanguageFolder));
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

std::string RunningProgramDir() {
    std::error_code error;
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A result equal to MAX_PATH means the path was cut short, so it is rejected rather than used
    // truncated.
    if (n == 0 || n == MAX_PATH)
        return {};
    const fs::path exe(std::wstring(buffer, n));
#else
    // On Linux /proc/self/exe is a link to the running executable; when it cannot be read, the
    // result is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
#endif
    return exe.parent_path().string();
}

std::string InstalledDataDir(const std::string& programDir) {
    if (programDir.empty())
        return {};
    // For "/usr/bin" this gives "/usr/share/kelm"; lexically_normal folds the ".." without
    // touching the disk.
    return (fs::path(programDir) / ".." / "share" / "kelm").lexically_normal().string();
}

std::string ProgramFilesDir(const std::string& startDir, const std::string& programDir) {
    if (HoldsLanguages(startDir))
        return startDir;
    const std::string installed = InstalledDataDir(programDir);
    return HoldsLanguages(installed) ? installed : startDir;
}

std::vector<std::string> LanguageSearchDirs(const std::string& startDir, const std::string& programDir,
                                            const std::string& userDataDir) {
    std::vector<std::string> dirs;
    if (HoldsLanguages(startDir))
        dirs.push_back(JoinNative(startDir, kLanguageFolder));
    const std::string installed = InstalledDataDir(programDir);
    std::error_code error;
    // With an error_code, equivalent gives false when it fails, for example when startDir does not
    // exist, so the installed folder is still added. When both paths name the same folder, it is
    // listed only once, through startDir.
    if (HoldsLanguages(installed) && !fs::equivalent(installed, startDir, error)) {
        if (!userDataDir.empty())
            dirs.push_back(JoinNative(userDataDir, kLanguageFolder));
        dirs.push_back(JoinNative(installed, kLanguageFolder));
    }
    // Nowhere: the start folder's, whose missing files are then reported as before.
    if (dirs.empty())
        dirs.push_back(JoinNative(startDir, kLanguageFolder));
    return dirs;
}

std::string UserDataDir() {
#ifdef _WIN32
    const std::string base = Environment("LOCALAPPDATA");
#else
    std::string base = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (base.empty() || base.front() != '/') {
        const std::string home = Environment("HOME");
        base = home.empty() ? std::string() : JoinNative(JoinNative(home, ".local"), "share");
    }
#endif
    return base.empty() ? std::string() : JoinNative(base, "Kelm");
}
