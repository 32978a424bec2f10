#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// kelmsim as a process of its own on a pseudo-terminal, stopped (SIGTERM to its own pid)
// when the object goes. `program` is its path.
class KelmsimProcess {
public:
    KelmsimProcess(const std::string& program, const std::vector<std::string>& args);
    ~KelmsimProcess();
    KelmsimProcess(const KelmsimProcess&) = delete;
    KelmsimProcess& operator=(const KelmsimProcess&) = delete;

    // The terminal's device path kelmsim printed first; empty when it did not start.
    const std::string& path() const { return m_path; }

private:
    pid_t m_pid = -1;
    std::string m_path;
};

// The folder of the running program (the build's bench/ folder); the programs lie in ../run.
std::string ProgramDir();

// Runs a command line in the shell and returns its exit status (-1 when it did not end normally).
int RunShell(const std::string& command);
