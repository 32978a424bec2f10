/*
 * Tests the serial port record: device paths built from a port number or a setting, baud and error
 * texts, and reads on a closed record. It also covers single-byte reads timed on a virtual clock,
 * reopening, and choosing the simulator through the device path or UseSimulator.
 */
#include "app/workspace.h"
#include "link/at_transport.h"
#include "link/comm.h"
#include "link/link_setup.h"
#include "link/module_queries.h"
#include "link/sim_device.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Comm, DevicePathFromPortNumberOrSetting) {
#ifdef _WIN32
    // Windows uses the \\.\COMn form; elsewhere, port n maps to /dev/ttyS(n-1).
    EXPECT_EQ(DefaultDevicePath(5), R"(\\.\COM5)");
#else
    EXPECT_EQ(DefaultDevicePath(5), "/dev/ttyS4");
    EXPECT_EQ(DefaultDevicePath(1), "/dev/ttyS0");
#endif
    Workspace ws;
    ws.Settings.PortNumber = 3;
    ws.Settings.Device = "/dev/ttyUSB0";
    InitCommPort(ws);
    EXPECT_EQ(ws.CommPort.PortNumber, 3);
    // The device setting overrides the path built from the port number; once the setting is
    // cleared, the default path for port 3 is used.
    EXPECT_EQ(CommDevicePath(ws.CommPort), "/dev/ttyUSB0");
    EXPECT_EQ(ws.CommPort.Handle, -1);
    EXPECT_EQ(BaudRateOf(ws.CommPort.BaudIndex), 9600);
    EXPECT_EQ(BaudRateOf(13), 0) << "outside the table: the driver's rate stays";
    ws.Settings.Device.clear();
    InitCommPort(ws);
    EXPECT_EQ(CommDevicePath(ws.CommPort), DefaultDevicePath(3));
}

TEST(Comm, ErrorTexts) {
    EXPECT_EQ(CommErrorText(1), "Receive Queue overflow ");
    EXPECT_EQ(CommErrorText(8), "Receive Framing error ");
    EXPECT_EQ(CommErrorText(256), "TX Queue is full ");
    EXPECT_EQ(CommErrorText(32768), "Requested mode unsupported ");
    // A code with no entry of its own falls back to a general text that carries the number.
    EXPECT_EQ(CommErrorText(3), "General error 3");
}

TEST(Comm, ClosedRecordReadsNothingAndWaitsTheTimeOut) {
    SimFixture f;
    TComm& c = f.ws.CommPort;
    EXPECT_EQ(CommInQueue(c), 0);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    CommRead(c, buffer, 4);
    EXPECT_EQ(buffer[0], 'x');
    const auto start = f.Now();
    // On a closed record, the empty string comes back only after the whole timeout has passed on
    // the virtual clock.
    EXPECT_EQ(CommReadChar(c, 2.0), "");
    EXPECT_NEAR(f.SecondsSince(start), 2.0, 1e-6);
}

TEST(Comm, ReadCharReturnsAByteAtOnceAndAZeroByteIsNotATimeOut) {
    SimFixture f("I-motorola");
    TComm& c = f.ws.CommPort;
    ASSERT_TRUE(CommOpen(c));
    f.sim->Update([](sim::Faults&, sim::ModuleState&, sim::ControllerState& b) { b.smsMinutes = 256; });
    CommWrite(c, ";");
    const auto start = f.Now();
    // A zero byte comes back as a one-character string, so only an empty string means a timeout.
    // The simulator's reply to ";" starts with a zero byte followed by byte 1.
    EXPECT_EQ(CommReadChar(c, 2.0), std::string(1, '\0'));
    EXPECT_LT(f.SecondsSince(start), 0.1);
    EXPECT_EQ(CommReadChar(c, 2.0), std::string(1, '\1'));
}

TEST(Comm, OpeningTwiceReopensAndAMissingPortLeavesTheRecordClosed) {
    SimFixture f;
    TComm& c = f.ws.CommPort;
    ASSERT_TRUE(CommOpen(c));
    EXPECT_TRUE(CommOpen(c));
    EXPECT_TRUE(CommIsOpen(c));
    c.Provider.reset();
    c.DevicePath = "/nonexistent/ttyKELM";
    // With no provider and a path that does not exist, the open fails, the handle stays -1 and
    // LastError holds the open-failure text.
    EXPECT_FALSE(CommOpen(c));
    EXPECT_EQ(c.Handle, -1);
    EXPECT_EQ(c.LastError, kOpenFailedText);
}

TEST(Comm, SimulatorChosenByTheDeviceSetting) {
    SimFixture f;
    TComm& c = f.ws.CommPort;
    c.Provider.reset();
    // With no provider set, the "sim:" prefix makes CommOpen use the simulator named after it.
    c.DevicePath = "sim:I-ericsson";
    ASSERT_TRUE(CommOpen(c));
    f.ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    AtLink link = f.Link();
    AtSend(link, "?");
    BoardBuffer buffer{};
    EXPECT_TRUE(AtReadBytes(link, buffer, 3, true));
    EXPECT_EQ(BoardBytesToText(buffer, 0, 3), "PRG");
}

TEST(Comm, UseSimulatorLeavesTheSettingsAlone) {
    SimFixture f;
    f.ws.Settings.Device = "/dev/ttyUSB7";
    f.ws.CurrentCustomer.Rel_firmware = "1.05";
    // "B" is refused. "A" changes only the port record's path to "sim:A" and leaves the device
    // setting as it was.
    EXPECT_FALSE(UseSimulator(f.ws, "B"));
    ASSERT_TRUE(UseSimulator(f.ws, "A"));
    EXPECT_EQ(f.ws.Settings.Device, "/dev/ttyUSB7");
    EXPECT_EQ(f.ws.CommPort.DevicePath, "sim:A");
    AtLink link = f.Link();
    EXPECT_EQ(FirmwareCheck(link), FirmwareSame) << "the simulator carries the current firmware";
}

} // namespace
