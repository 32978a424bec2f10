/*
 * Starts kelmsim as a child process from the run folder, learns its device path from the first
 * line it prints, and stops it again. The constructor forks and execs through ExecRunProgram, the
 * destructor calls Stop, and Stop waits for the child so its exit code can be read.
 */
#include "tests/support/kelmsim_process.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

std::string RunDir() {
    const char* env = std::getenv("KELM_RUN_DIR");
    // The environment variable wins over the folder built in at compile time.
    return env ? env : KELM_RUN_DIR_DEFAULT;
}

void ExecRunProgram(const std::string& name, const std::vector<std::string>& args) {
    const std::string program = RunDir() + "/" + name;
    // argv[0] is the full program path. The pointers stay valid because program and args outlive
    // execv, and the list ends with nullptr.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

Kelmsim::Kelmsim(const std::vector<std::string>& args) {
    int out[2];
    // If the pipe cannot be made, no child starts, m_pid stays -1 and path() stays empty.
    if (::pipe(out) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ExecRunProgram("kelmsim", args);
    }
    ::close(out[1]);
    // The first line is the device path.
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        m_path += c;
    ::close(out[0]);
}

Kelmsim::~Kelmsim() {
    Stop();
}

int Kelmsim::Stop() {
    // A pid of 0 or less means there is nothing to stop, so calling Stop again, or the destructor
    // after Stop, does nothing.
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // A child that dies from a signal instead of exiting gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
