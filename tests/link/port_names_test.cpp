// Ports by the names that survive replugging.
#include "link/port_names.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PortNames, AdaptersAreOfferedByTheirByIdNamesAndTheRestByDevice) {
    TempDir dir;
    const std::string usb0 = dir.Write("dev/ttyUSB0", "");
    const std::string usb1 = dir.Write("dev/ttyUSB1", "");
    const std::string acm0 = dir.Write("dev/ttyACM0", "");
    const std::string s0 = dir.Write("dev/ttyS0", "");
    std::filesystem::create_directories(dir / "by-id");
    std::filesystem::create_symlink("../dev/ttyUSB1", dir / "by-id/usb-FTDI_FT232R_A50285BI-if00-port0");
    std::filesystem::create_symlink("../dev/ttyACM0", dir / "by-id/usb-Modem_01-if00");
    // A link left by an adapter that is gone leads nowhere and is not offered.
    std::filesystem::create_symlink("../dev/ttyUSB7", dir / "by-id/usb-Old_Adapter-if00-port0");

    // The serial library knows ttyUSB0, ttyUSB1 and ttyS0, not the modem on ttyACM0.
    const auto ports = NamePorts({usb1, s0, usb0, usb1}, dir / "by-id");
    ASSERT_EQ(ports.size(), 4u);
    EXPECT_EQ(ports[0].Path, dir / "by-id/usb-FTDI_FT232R_A50285BI-if00-port0");
    EXPECT_EQ(ports[0].Label, "usb-FTDI_FT232R_A50285BI-if00-port0 (" + usb1 + ")");
    EXPECT_EQ(ports[0].Device, usb1);
    EXPECT_EQ(ports[1].Path, s0);
    EXPECT_EQ(ports[1].Label, s0);
    EXPECT_EQ(ports[2].Path, usb0);
    EXPECT_EQ(ports[3].Path, dir / "by-id/usb-Modem_01-if00");

    EXPECT_EQ(ByIdNameOf(usb1, dir / "by-id"), dir / "by-id/usb-FTDI_FT232R_A50285BI-if00-port0");
    EXPECT_EQ(ByIdNameOf(usb0, dir / "by-id"), "");
    EXPECT_TRUE(SamePort(dir / "by-id/usb-FTDI_FT232R_A50285BI-if00-port0", usb1));
    EXPECT_FALSE(SamePort(usb0, usb1));
    EXPECT_TRUE(NamePorts({}, dir / "nowhere").empty());
}

} // namespace
