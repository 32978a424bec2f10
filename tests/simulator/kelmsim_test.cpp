// kelmsim on a pseudo-terminal and kelmctl identify against it, as two processes.
#include "tests/support/kelmsim_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

struct Result {
    int exit = -1;
    std::string output;
};

// A shell command's output (standard error with it) and exit status.
Result RunCommand(const std::string& command) {
    Result r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), int(buffer.size()), p))
        r.output += buffer.data();
    const int status = ::pclose(p);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Result Kelmctl(const TempDir& home, const std::string& args) {
    return RunCommand("cd '" + RunDir() + "' && XDG_CONFIG_HOME='" + home.path() + "' ./kelmctl " + args);
}

TEST(Kelmsim, IdentifyVariantAThroughAPseudoTerminal) {
    TempDir home;
    Kelmsim sim({"--variant", "A", "--firmware", "1.12"});
    ASSERT_FALSE(sim.path().empty());
    const Result r = Kelmctl(home, "identify --port " + sim.path() + " --variant A");
    EXPECT_EQ(r.exit, 0) << r.output;
    for (const char* line : {"Model=TC35\n", "Manufacturer=SIEMENS\n", "IMEI=351234567890123\n",
                             "SIM=89390100001234567890\n", "Signal=+CSQ: 17,99\n", "Operator=I TIM\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << " in\n" << r.output;
    // The settings start at firmware 1.00: the communicator's 1.12 is of the other family.
    EXPECT_NE(r.output.find("Firmware=1.12 (other family)"), std::string::npos) << r.output;
}

TEST(Kelmsim, IdentifyVariantIAndAControllerThatRefuses) {
    TempDir home;
    {
        Kelmsim sim({"--variant", "I", "--module", "ericsson"});
        const Result r = Kelmctl(home, "identify --port " + sim.path() + " --variant I");
        EXPECT_EQ(r.exit, 0) << r.output;
        EXPECT_NE(r.output.find("Manufacturer=ERICSSON\n"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Controller=1.10\n"), std::string::npos) << r.output;
    }
    {
        Kelmsim sim({"--variant", "I", "--fault", "refuse-pass-through"});
        const Result r = Kelmctl(home, "identify --port " + sim.path() + " --variant I");
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.output.find("does not answer or its SIM card is not ready"), std::string::npos)
            << r.output;
    }
    const Result none = Kelmctl(home, "identify --port /nonexistent/ttyKELM");
    EXPECT_EQ(none.exit, 1);
    EXPECT_NE(none.output.find("Port not available"), std::string::npos) << none.output;
}

// A client on the terminal: writes `bytes`, then reads until the answer ends with `end`
// (or five seconds pass).
std::string Exchange(int fd, const std::string& bytes, const std::string& end) {
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        return {};
    std::string in;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!in.ends_with(end) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            in.append(buffer, std::size_t(n));
    }
    return in;
}

TEST(Kelmsim, EmptySlotFaultThroughThePassThrough) {
    Kelmsim sim({"--variant", "I", "--module", "ericsson", "--fault", "empty-slot-ok"});
    ASSERT_FALSE(sim.path().empty());
    const int fd = ::open(sim.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    EXPECT_EQ(Exchange(fd, "?", "PRG\xE9"), "PRG\xE9");
    EXPECT_EQ(Exchange(fd, "\xC3", "\xFE"), "\xFE");
    EXPECT_EQ(Exchange(fd, "AT+CMEE=1\r", "OK\r\n"), "AT+CMEE=1\r\r\nOK\r\n");
    EXPECT_EQ(Exchange(fd, "AT+CMGR=5\r", "OK\r\n"), "AT+CMGR=5\r\r\nOK\r\n");
    EXPECT_EQ(Exchange(fd, "AT+CMGR=101\r", "321\r\n"), "AT+CMGR=101\r\r\n+CMS ERROR: 321\r\n");
    ::close(fd);
}

// A default configuration of variant A to upload.
std::string DefaultImageA(const TempDir& home) {
    const std::string image = home / "image.json";
    const Result r = Kelmctl(home, "image defaults --variant A > '" + image + "'");
    EXPECT_EQ(r.exit, 0) << r.output;
    return image;
}

// Every phone-book write refused: the upload fails, says so and names the entry. (At
// standard timing every entry is erased first; at fast only those that hold something.)
TEST(Kelmsim, UploadWithRefusedPhoneBookWritesExitsOne) {
    TempDir home;
    const std::string image = DefaultImageA(home);
    Kelmsim sim({"--variant", "A", "--error-command", "+CPBW"});
    ASSERT_FALSE(sim.path().empty());
    const Result r = Kelmctl(home, "upload --port " + sim.path() +
                                       " --firmware 1.10 --timing standard --yes --in '" + image + "'");
    EXPECT_EQ(r.exit, 1) << r.output;
    EXPECT_NE(r.output.find("The upload failed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Phone 01"), std::string::npos) << r.output;
}

// A refused message read is no empty slot: the download fails instead of leaving records out.
TEST(Kelmsim, EricssonDownloadWithRefusedMessageReadsExitsOne) {
    TempDir home;
    Kelmsim sim({"--variant", "I", "--module", "ericsson", "--error-command", "+CMGR"});
    ASSERT_FALSE(sim.path().empty());
    const Result r = Kelmctl(home, "download --port " + sim.path() + " --variant I");
    EXPECT_EQ(r.exit, 1) << r.output;
    EXPECT_NE(r.output.find("Communication with the communicator failed"), std::string::npos) << r.output;
}

// The communicator goes away in the middle of an upload (kelmsim stopped, a USB adapter
// pulled): the failure is reported at once, not after every further command has waited out
// its time limit.
TEST(Kelmsim, UploadToACommunicatorThatGoesAwayFailsAtOnce) {
    TempDir home;
    const std::string image = DefaultImageA(home);
    Kelmsim sim({"--variant", "A"});
    ASSERT_FALSE(sim.path().empty());
    Result r;
    std::thread upload([&] {
        r = Kelmctl(home, "upload --port " + sim.path() + " --firmware 1.10 --timing standard --yes --in '" +
                              image + "'");
    });
    std::this_thread::sleep_for(std::chrono::seconds(6));
    sim.Stop();
    const auto stopped = std::chrono::steady_clock::now();
    upload.join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(5));
    EXPECT_EQ(r.exit, 1) << r.output;
}

// A downloaded image without the moments a download takes from the clock.
std::string WithoutMoments(const std::string& json) {
    std::istringstream in(json);
    std::string kept, line;
    while (std::getline(in, line))
        if (line.find("Primo\"") == std::string::npos)
            kept += line + "\n";
    return kept;
}

// A byte garbled on the cable, as kelmsim's line fault does it between two processes: the
// download reads again and gives what a clean line gives; a line that hangs up fails it.
TEST(Kelmsim, DownloadOverAFaultyLineGivesTheRightDataOrFails) {
    TempDir home;
    const std::string state = home / "sim.json";
    const auto download = [&](std::vector<std::string> faults, const std::string& options) {
        std::vector<std::string> args{"--variant",      "A",   "--firmware", "1.12",
                                      "--answer-times", "off", "--state",    state};
        args.insert(args.end(), faults.begin(), faults.end());
        Kelmsim sim(args);
        return Kelmctl(home, "download --port " + sim.path() + " --firmware 1.12 " + options);
    };
    {
        Kelmsim sim({"--variant", "A", "--firmware", "1.12", "--answer-times", "off", "--state", state});
        const Result up = Kelmctl(home, "upload --port " + sim.path() + " --firmware 1.12 --yes --in '" +
                                            DefaultImageA(home) + "'");
        ASSERT_EQ(up.exit, 0) << up.output;
    }
    const Result clean = download({}, "");
    ASSERT_EQ(clean.exit, 0) << clean.output;
    const Result flipped = download({"--line-fault", "from:flip@300:0x40"}, "--timing fast");
    EXPECT_EQ(flipped.exit, 0) << flipped.output;
    EXPECT_TRUE(WithoutMoments(flipped.output) == WithoutMoments(clean.output));
    const Result once = download({}, "--no-verify");
    EXPECT_EQ(once.exit, 0) << once.output;
    EXPECT_TRUE(WithoutMoments(once.output) == WithoutMoments(clean.output));
    const Result hungUp = download({"--line-fault", "hangup@300"}, "");
    EXPECT_EQ(hungUp.exit, 1) << hungUp.output;
    EXPECT_EQ(Kelmctl(home, "download --port sim:A --timing slow").exit, 2);
}

// A standard AT client (gammu, a Debian package installed with the build's dependencies)
// starts up against kelmsim as against a modem on a serial port: it identifies the module
// and, for reading messages, sets full functionality with AT+CFUN=1 first.
TEST(Kelmsim, AStandardAtClientStartsUp) {
    TempDir home;
    Kelmsim sim({"--variant", "A", "--firmware", "1.12"});
    ASSERT_FALSE(sim.path().empty());
    const std::string rc = home / "gammurc", log = home / "gammu.log";
    std::ofstream(rc) << "[gammu]\ndevice = " << sim.path() << "\nconnection = at\nlogfile = " << log
                      << "\nlogformat = textall\n";
    const auto gammu = [&](const std::string& command) {
        return RunCommand("timeout 60 gammu -c '" + rc + "' " + command);
    };
    const Result identify = gammu("--identify");
    ASSERT_EQ(identify.exit, 0) << identify.output;
    for (const char* line :
         {"Manufacturer         : Siemens", "Model                : TC35",
          "IMEI                 : 351234567890123", "SIM IMSI             : 222015602123456"})
        EXPECT_NE(identify.output.find(line), std::string::npos) << line << " in\n" << identify.output;
    const Result messages = gammu("getallsms");
    EXPECT_EQ(messages.exit, 0) << messages.output;
    EXPECT_NE(messages.output.find("KELM-A Rev. 1.12"), std::string::npos) << messages.output;
    std::ifstream in(log);
    const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto cfun = trace.find("1 \"AT+CFUN=1\"");
    ASSERT_NE(cfun, std::string::npos) << "gammu sets full functionality";
    EXPECT_EQ(trace.find("2 \"OK\"", cfun), trace.find("\n", cfun) + 1) << "and kelmsim answers OK";
}

TEST(Kelmsim, StateFileKeepsTheMemoriesBetweenRuns) {
    TempDir dir;
    const std::string state = dir / "sim.json";
    {
        Kelmsim sim({"--variant", "A", "--state", state});
        ASSERT_FALSE(sim.path().empty());
        EXPECT_EQ(sim.Stop(), 0);
    }
    std::ifstream in(state);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("KELM-A Rev. 1.10"), std::string::npos) << text;
    {
        Kelmsim sim({"--variant", "A", "--state", state, "--firmware", "1.05"});
        ASSERT_FALSE(sim.path().empty()) << "a stored state is read back";
    }
}

} // namespace
