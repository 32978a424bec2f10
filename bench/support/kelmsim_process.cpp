/*
 * Starts a child program with its standard output on a pipe, keeps the first line it prints as a
 * path, and on destruction stops the child with SIGTERM and reaps it; two helpers find the running
 * program's folder and run shell commands.
 */
#include "bench/support/kelmsim_process.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

KelmsimProcess::KelmsimProcess(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char c;
    // Reads one byte at a time and stops at the first newline, so nothing past that line is taken
    // from the pipe; if the child ends first, the path holds whatever arrived before end of file.
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        m_path += c;
    ::close(out[0]);
}

KelmsimProcess::~KelmsimProcess() {
    // A zero or negative pid means no child was started, so there is nothing to signal or wait
    // for.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

std::string ProgramDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
