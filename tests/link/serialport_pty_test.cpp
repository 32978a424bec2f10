// End to end through libserialport: kelmsim as a process of its own on a
// pseudo-terminal, opened by CommOpen as a serial port.
#include "app/workspace.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/module_queries.h"
#include "tests/link/line_checks.h"
#include "tests/link/pty_modem_lines.h"
#include "tests/support/kelmsim_process.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// libserialport finds a port's details under /sys/class/tty by the name after "/dev/",
// and a pseudo-terminal has no entry there. A link to the terminal, named so that the
// same text resolves to it from /dev and from /sys/class/tty, gives it one.
std::string SerialPortName(const TempDir& dir, const std::string& terminal) {
    const std::string link = dir / "port";
    if (::symlink(terminal.c_str(), link.c_str()) != 0)
        return {};
    return "/dev/../../.." + link;
}

struct SerialFixture {
    TempDir dir;
    Kelmsim sim;
    RecordingUi ui;
    Workspace ws;

    SerialFixture(const std::vector<std::string>& args, int deviceType) : sim(args) {
        ws.CurrentCustomer.TipoCentrale = deviceType;
        ws.CurrentCustomer.Rel_firmware = "1.00";
        ws.CommPort.DevicePath = SerialPortName(dir, sim.path());
    }
    ~SerialFixture() { CommClose(ws.CommPort); }
};

TEST(Libserialport, OpensAPseudoTerminalWithTheLineSettings) {
    SerialFixture f({"--variant", "A", "--firmware", "1.12"}, kDeviceTypeA);
    ASSERT_FALSE(f.sim.path().empty());
    const int before = EmulatedModemLineCalls();
    ASSERT_TRUE(CommOpen(f.ws.CommPort)) << f.ws.CommPort.LastError;
    EXPECT_GT(EmulatedModemLineCalls(), before) << "opened by libserialport, which asks for the lines";
    const LineSettings s = f.ws.CommPort.LineState;
    EXPECT_EQ(s.BaudRate, 9600);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.Parity, 'N');
    EXPECT_EQ(s.StopBits, 0);
    const auto start = f.ws.CommPort.Clock->Now();
    EXPECT_EQ(CommReadChar(f.ws.CommPort, 0.2), "") << "nothing comes unasked";
    EXPECT_GE(CommElapsedSeconds(f.ws.CommPort, start), 0.2);

    AtLink link(f.ws, f.ui);
    ExpectVariantAAnswers(link, FirmwareOther, "1.12");
}

TEST(Libserialport, VariantIControllerAndModuleBehindIt) {
    SerialFixture f({"--variant", "I", "--module", "motorola"}, kDeviceTypeI);
    ASSERT_FALSE(f.sim.path().empty());
    AtLink link(f.ws, f.ui);
    ASSERT_TRUE(AtEnsureOpen(link)) << f.ws.CommPort.LastError;
    EXPECT_TRUE(BoardGreets(link));
    ModuleInfo info;
    ASSERT_TRUE(ModuleIdentify(link, info, true, false));
    EXPECT_EQ(info[0], "MOTOROLA CE, COPYRIGHT 2000");
    EXPECT_EQ(info[5], "I TIM");
    std::string version;
    EXPECT_TRUE(BoardVersion(link, version, false));
    EXPECT_EQ(version, "1.10");
}

} // namespace
