// End to end through a pseudo-terminal: the simulator served in real time, the port
// opened by its device path like any serial port.
#include "app/workspace.h"
#include "link/at_transport.h"
#include "link/module_queries.h"
#include "simulator/pty_server.h"
#include "tests/link/line_checks.h"
#include "tests/support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

// Each test builds its own fixture: a simulator made from the kind "A:1.05", served in real time
// on a pseudo-terminal whose device path becomes the workspace's port path. The selected firmware
// "1.00" differs from the simulator's "1.05".
struct PtyFixture {
    std::shared_ptr<sim::Communicator> sim = std::make_shared<sim::Communicator>(*sim::ParseKind("A:1.05"));
    sim::PtyServer server{sim};
    RecordingUi ui;
    Workspace ws;

    PtyFixture() {
        std::string error;
        // The error text from Open is thrown, so a test never goes on against a port that does not
        // exist.
        if (!server.Open(error))
            throw std::runtime_error(error);
        server.Start();
        ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
        ws.CurrentCustomer.Rel_firmware = "1.00";
        ws.CommPort.DevicePath = server.DevicePath();
    }
    // Closing in the destructor leaves no port open after an assertion fails part-way through a
    // test.
    ~PtyFixture() { CommClose(ws.CommPort); }
};

TEST(PseudoTerminal, OpensWithTheLineSettingsAndReopens) {
    PtyFixture f;
    ASSERT_TRUE(CommOpen(f.ws.CommPort)) << f.ws.CommPort.LastError;
    const LineSettings s = f.ws.CommPort.LineState;
    EXPECT_EQ(s.BaudRate, 9600);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.Parity, 'N');
    EXPECT_EQ(s.StopBits, 0);
    // 131u is the flag value this open is expected to leave in the line state; the test only
    // compares it.
    EXPECT_EQ(s.Flags, 131u);
    EXPECT_TRUE(CommOpen(f.ws.CommPort)) << "a second open closes and reopens";
    EXPECT_TRUE(CommIsOpen(f.ws.CommPort));
    CommClose(f.ws.CommPort);
    EXPECT_FALSE(CommIsOpen(f.ws.CommPort));
    // Once closed, the input queue reports 0 rather than failing.
    EXPECT_EQ(CommInQueue(f.ws.CommPort), 0);
}

TEST(PseudoTerminal, IdentityAndFirmwareOverTheLine) {
    PtyFixture f;
    AtLink link(f.ws, f.ui);
    ASSERT_TRUE(AtEnsureOpen(link));
    // FirmwareSame fits because the selected 1.00 and the device's 1.05 count as the same family,
    // as the SameOld firmware case also shows.
    ExpectVariantAAnswers(link, FirmwareSame, "1.05");
}

TEST(PseudoTerminal, ReadCharTimesOutOnASilentLine) {
    PtyFixture f;
    ASSERT_TRUE(CommOpen(f.ws.CommPort));
    const auto start = f.ws.CommPort.Clock->Now();
    // The time-out is in seconds. On silence the read gives an empty string, and only after at
    // least the full 0.3 s has passed.
    EXPECT_EQ(CommReadChar(f.ws.CommPort, 0.3), "");
    EXPECT_GE(CommElapsedSeconds(f.ws.CommPort, start), 0.3);
}

} // namespace
