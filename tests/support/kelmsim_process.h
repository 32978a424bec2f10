#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// The run folder laid out by the build (KELM_RUN_DIR overrides it).
std::string RunDir();

// In a forked child: replaces it by the run folder's program `name` with `args`; exit
// code 127 when it cannot start.
[[noreturn]] void ExecRunProgram(const std::string& name, const std::vector<std::string>& args);

// kelmsim as a process of its own, serving on a pseudo-terminal; stopped (SIGTERM to its
// own pid) when the object goes.
class Kelmsim {
public:
    explicit Kelmsim(const std::vector<std::string>& args);
    ~Kelmsim();
    Kelmsim(const Kelmsim&) = delete;
    Kelmsim& operator=(const Kelmsim&) = delete;

    // The terminal's device path kelmsim printed first; empty when it did not start.
    const std::string& path() const { return m_path; }
    // Stops it; its exit code, or -1.
    int Stop();

private:
    pid_t m_pid = -1;
    std::string m_path;
};
