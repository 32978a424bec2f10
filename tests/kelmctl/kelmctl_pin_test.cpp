// kelmctl status against kelmsim whose SIM waits for its PIN: the PIN typed on the
// terminal without echo, or given as the first line of standard input; never printed.
#include "common/files.h"
#include "tests/support/kelmsim_process.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* kPin = "1234";

// A start folder of its own, with the language the program speaks.
struct Home : TempDir {
    Home() {
        Write("LANGUAGE/English/English.ln3",
              ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
    }
};

ProgramResult Status(const TempDir& home, const Kelmsim& sim, const std::string& options,
                     const std::string& input) {
    const std::string in = home.Write("stdin.txt", input);
    return RunProgramIn(home.path(), RunDir() + "/kelmctl",
                        "status --port " + sim.path() + " --cycles 1 " + options, in);
}

TEST(KelmctlPin, FromStandardInputWithTheOption) {
    Home home;
    {
        Kelmsim sim({"--variant", "I", "--module", "motorola", "--pin-lock"});
        ASSERT_FALSE(sim.path().empty());
        const ProgramResult r = Status(home, sim, "--pin-stdin --trace", std::string(kPin) + "\n");
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_NE(r.out.find("state=0"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(kPin), std::string::npos) << r.out;
        // The trace shows the PIN commands masked (the module's identity may hold the digits).
        EXPECT_NE(r.err.find("AT+CPIN=\"****\""), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\"" + std::string(kPin) + "\""), std::string::npos) << r.err;
    }
    {
        // A wrong PIN: refused, and the communicator is reported not ready.
        Kelmsim sim({"--variant", "I", "--module", "motorola", "--pin-lock"});
        const ProgramResult r = Status(home, sim, "--pin-stdin", "0000\n");
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("The PIN was not accepted"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("does not answer or its SIM card is not ready"), std::string::npos) << r.err;
    }
    {
        // No terminal and no option: nobody to ask, no waiting for an answer.
        Kelmsim sim({"--variant", "I", "--module", "motorola", "--pin-lock"});
        const ProgramResult r = Status(home, sim, "", std::string(kPin) + "\n");
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("does not answer or its SIM card is not ready"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Enter the PIN"), std::string::npos) << r.err;
    }
}

// kelmctl on a pseudo-terminal of its own, as a user at a terminal runs it.
class TerminalRun {
public:
    TerminalRun(const TempDir& home, const std::vector<std::string>& args) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        const std::string slave = ::ptsname(m_master);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR); // becomes the controlling terminal
            ::dup2(fd, STDIN_FILENO);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::close(m_master);
            ::setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
            ::setenv("HOME", home.path().c_str(), 1);
            if (::chdir(home.path().c_str()) != 0)
                ::_exit(126);
            ExecRunProgram("kelmctl", args);
        }
    }
    ~TerminalRun() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            ::close(m_master);
    }

    // Reads what the program writes until `text` has appeared, the program has closed
    // the terminal, or 30 seconds have passed.
    bool ReadUntil(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                return false; // the program has ended
            output.append(buffer, std::size_t(n));
        }
        return true;
    }
    bool EchoOn() const {
        termios t{};
        return ::tcgetattr(m_master, &t) == 0 && (t.c_lflag & ECHO);
    }
    void Type(const std::string& text) {
        ASSERT_EQ(::write(m_master, text.data(), text.size()), ssize_t(text.size()));
    }
    int Exit() {
        ReadUntil(std::string(1, '\0')); // everything up to the end
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;

private:
    int m_master = -1;
    pid_t m_pid = -1;
};

TEST(KelmctlPin, AskedOnTheTerminalWithoutEcho) {
    Home home;
    Kelmsim sim({"--variant", "I", "--module", "motorola", "--pin-lock"});
    ASSERT_FALSE(sim.path().empty());
    TerminalRun run(home, {"status", "--port", sim.path(), "--cycles", "1"});
    ASSERT_TRUE(run.ReadUntil("Enter the PIN of the SIM card:")) << run.output;
    EXPECT_FALSE(run.EchoOn()) << "the PIN is typed without echo";
    run.Type(std::string(kPin) + "\n");
    ASSERT_TRUE(run.ReadUntil("state=0")) << run.output;
    EXPECT_EQ(run.Exit(), 0) << run.output;
    EXPECT_EQ(run.output.find(kPin), std::string::npos) << run.output;
    EXPECT_TRUE(run.EchoOn()) << "the terminal is as it was";
}

} // namespace
