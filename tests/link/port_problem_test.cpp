// Ports that do not open: the installer hears which device, why, and what to do.
#include "base/texts.h"
#include "link/at_transport.h"
#include "link/port_problem.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(PortProblem, WhatTheSystemAnsweredIsClassified) {
    struct Case {
        PortNodeKind kind;
        int openError;
        bool terminal;
        PortFault fault;
    };
    const Case cases[] = {
        {PortNodeKind::Absent, ENOENT, false, PortFault::Missing},
        {PortNodeKind::Directory, 0, false, PortFault::NotADevice},
        {PortNodeKind::RegularFile, 0, false, PortFault::NotADevice},
        // A plain file the user may not read is no port either: that is what to fix first.
        {PortNodeKind::RegularFile, EACCES, false, PortFault::NotADevice},
        {PortNodeKind::CharacterDevice, EACCES, false, PortFault::NoPermission},
        {PortNodeKind::CharacterDevice, EBUSY, false, PortFault::InUse},
        {PortNodeKind::CharacterDevice, ENXIO, false, PortFault::Missing},
        {PortNodeKind::CharacterDevice, EIO, false, PortFault::Other},
        {PortNodeKind::CharacterDevice, 0, false, PortFault::NotADevice}, // /dev/null
        {PortNodeKind::CharacterDevice, 0, true, PortFault::None},
    };
    for (const auto& c : cases) {
        const PortProblem p = ClassifyPort("/dev/ttyX", c.kind, c.openError, c.terminal, "dialout");
        EXPECT_EQ(p.Fault, c.fault) << int(c.kind) << " " << c.openError;
        EXPECT_EQ(p.Device, "/dev/ttyX");
    }
    // A device owned by root alone still needs the serial group on Debian.
    EXPECT_EQ(ClassifyPort("/dev/ttyS0", PortNodeKind::CharacterDevice, EACCES, false, "root").Group,
              "dialout");
    EXPECT_EQ(ClassifyPort("/dev/ttyACM0", PortNodeKind::CharacterDevice, EACCES, false, "uucp").Group,
              "uucp");
}

TEST(PortProblem, MessagesNameTheDeviceTheReasonAndTheWayOut) {
    SimFixture f;
    const std::string missing = PortProblemText(f.ws, DiagnosePort("/dev/ttyUSB9"), "alice");
    EXPECT_EQ(missing, f.ws.Text(Texts::PortNotAvailable) + "\n/dev/ttyUSB9: " + std::strerror(ENOENT) +
                           "\n" + f.ws.Text(Texts::PortProblemMissing) + "\n" +
                           f.ws.Text(Texts::PortProblemWhereChosen) + " Settings > Serial port");

    TempDir dir;
    dir.Write("folder/x", "");
    EXPECT_NE(PortProblemText(f.ws, DiagnosePort(dir / "folder"), "alice")
                  .find(dir / "folder" + ": " + std::strerror(EISDIR) + "\n" +
                        f.ws.Text(Texts::PortProblemNotADevice)),
              std::string::npos);
    const std::string file = dir.Write("plain", "");
    ::chmod(file.c_str(), 0);
    EXPECT_EQ(DiagnosePort(file).Fault, PortFault::NotADevice);

    PortProblem denied = ClassifyPort("/dev/ttyS0", PortNodeKind::CharacterDevice, EACCES, false, "dialout");
    const std::string text = PortProblemText(f.ws, denied, "alice");
    EXPECT_NE(text.find("/dev/ttyS0: " + std::string(std::strerror(EACCES))), std::string::npos);
    EXPECT_NE(text.find(f.ws.Text(Texts::PortProblemNoPermission) + "\n    sudo adduser alice dialout"),
              std::string::npos);
}

// The real thing: a serial device node the user is not allowed to open. Needs root to make
// the node and to become another user; skipped otherwise.
TEST(PortProblem, ADeviceOfAGroupTheUserIsNotInIsAPermissionProblem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a device node";
    TempDir dir;
    const std::string node = dir / "ttyKELM0";
    // The node of /dev/tty (5, 0): a terminal, like a serial port, that anyone may open
    // once permitted; only the group may here.
    const ::group* dialout = ::getgrnam("dialout");
    if (!dialout)
        GTEST_SKIP() << "no dialout group on this system";
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0660, ::makedev(5, 0)), 0) << std::strerror(errno);
    ASSERT_EQ(::chown(node.c_str(), 0, dialout->gr_gid), 0);
    ::chmod(dir.path().c_str(), 0755);
    const pid_t child = ::fork();
    if (child == 0) {
        // As nobody, outside the node's group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const PortProblem p = DiagnosePort(node);
        ::_exit(p.Fault == PortFault::NoPermission && p.Group == "dialout" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PortProblem, AtEnsureOpenShowsItOnceAndTheStateSaysPortGone) {
    SimFixture f;
    f.ws.CommPort.Provider.reset();
    f.ws.CommPort.DevicePath = "/dev/ttyUSB9";
    AtLink link = f.Link();
    EXPECT_FALSE(AtEnsureOpen(link));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text.rfind(f.ws.Text(Texts::PortNotAvailable) + "\n/dev/ttyUSB9: ", 0), 0u);
    EXPECT_EQ(f.ws.CommPort.OpenProblem.Fault, PortFault::Missing);
    EXPECT_EQ(f.ws.Connection.State(), ConnectionState::PortGone);
    EXPECT_EQ(f.ws.Connection.Current().Device, "/dev/ttyUSB9");
}

} // namespace
