/*
 * Turns a failed port open into a message an installer can act on. DiagnosePort asks the system
 * what sits at the path: stat, the owning group, a brief non-blocking open and isatty. It passes
 * those answers to ClassifyPort, which picks one PortFault and the system's reason. ClassifyPort
 * takes plain values, so its decisions can be tested without a device. PortProblemText then builds
 * the text: the headline, the device and reason, the fault's hint, and then either the group
 * command for a permission problem or where the port is chosen in the menus.
 */
#include "link/port_problem.h"

#include "base/app_state.h"
#include "base/texts.h"
#include "common/text.h"
#include "link/comm.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Debian gives serial ports to this group; named when the device's own group is unknown.
constexpr const char* kSerialGroup = "dialout";

// Pairs each fault with its hint text. TextOf looks the fault up here, so a fault missing from the
// table gets no hint.
struct FaultText {
    PortFault fault;
    int text; // 0: the system's reason says it all
};
constexpr FaultText kFaultTexts[] = {
    {PortFault::None, 0},
    {PortFault::Missing, Texts::PortProblemMissing},
    {PortFault::NotADevice, Texts::PortProblemNotADevice},
    {PortFault::NoPermission, Texts::PortProblemNoPermission},
    {PortFault::InUse, Texts::PortProblemInUse},
    {PortFault::Other, 0},
};

int TextOf(PortFault fault) {
    for (const auto& f : kFaultTexts)
        if (f.fault == fault)
            return f.text;
    return 0;
}

// Errno 0 gives an empty reason, which PortProblemText then leaves out.
std::string SystemReason(int error) {
    return error == 0 ? std::string() : std::string(std::strerror(error));
}

} // namespace

PortProblem ClassifyPort(const std::string& device, PortNodeKind kind, int openError, bool terminal,
                         const std::string& group) {
    PortProblem p;
    p.Device = device;
    p.Reason = SystemReason(openError);
    switch (kind) {
    // stat's own errno is kept when there is one; ENOENT stands in only when none was given.
    case PortNodeKind::Absent:
        p.Fault = PortFault::Missing;
        if (p.Reason.empty())
            p.Reason = SystemReason(ENOENT);
        return p;
    case PortNodeKind::Directory:
        p.Fault = PortFault::NotADevice;
        p.Reason = SystemReason(EISDIR);
        return p;
    case PortNodeKind::RegularFile:
    case PortNodeKind::Other:
    case PortNodeKind::CharacterDevice:
        break;
    }
    // Example: a character device owned by root that fails to open with EACCES gives NoPermission
    // with Group dialout, because root's group is not one to join. An empty group gives dialout
    // too.
    if (openError == EACCES || openError == EPERM) {
        // A plain file the user may not read is still no port: that is what to fix first.
        p.Fault = kind == PortNodeKind::CharacterDevice ? PortFault::NoPermission : PortFault::NotADevice;
        p.Group = group.empty() || group == "root" ? std::string(kSerialGroup) : group;
        return p;
    }
    if (openError == EBUSY) {
        p.Fault = PortFault::InUse;
        return p;
    }
    if (openError == ENOENT || openError == ENXIO || openError == ENODEV) {
        p.Fault = PortFault::Missing;
        return p;
    }
    if (openError != 0) {
        p.Fault = PortFault::Other;
        return p;
    }
    // The open worked, yet a regular file, a FIFO or a device that is not a terminal is still
    // reported as no port, with ENOTTY as its reason.
    if (kind != PortNodeKind::CharacterDevice || !terminal) {
        p.Fault = PortFault::NotADevice;
        p.Reason = SystemReason(ENOTTY);
        return p;
    }
    p.Fault = PortFault::None;
    return p;
}

#ifdef _WIN32

PortProblem DiagnosePort(const std::string& device) {
    PortProblem p;
    p.Device = device;
    p.Fault = PortFault::Other;
    return p;
}

std::string CurrentUserName() {
    const char* name = std::getenv("USERNAME");
    return name && *name ? name : "%USERNAME%";
}

#else

PortProblem DiagnosePort(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0)
        return ClassifyPort(device, PortNodeKind::Absent, errno, false, {});
    PortNodeKind kind = PortNodeKind::Other;
    if (S_ISDIR(st.st_mode))
        kind = PortNodeKind::Directory;
    else if (S_ISREG(st.st_mode))
        kind = PortNodeKind::RegularFile;
    else if (S_ISCHR(st.st_mode))
        kind = PortNodeKind::CharacterDevice;
    std::string group;
    // getgrgid may find no name for the group id. The group then stays empty, and ClassifyPort
    // names the Debian group instead.
    if (const ::group* g = ::getgrgid(st.st_gid))
        group = g->gr_name;
    // A directory is classified without opening it.
    if (kind == PortNodeKind::Directory)
        return ClassifyPort(device, kind, 0, false, group);
    // Opening a plain file or a FIFO is harmless; O_NONBLOCK keeps a port without carrier
    // (and a FIFO without writer) from holding the program.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // errno is read before close, so that close cannot change it.
    const int openError = fd < 0 ? errno : 0;
    const bool terminal = fd >= 0 && ::isatty(fd);
    if (fd >= 0)
        ::close(fd);
    return ClassifyPort(device, kind, openError, terminal, group);
}

std::string CurrentUserName() {
    if (const ::passwd* pw = ::getpwuid(::geteuid()))
        return pw->pw_name;
    const char* name = std::getenv("USER");
    return name && *name ? name : "$USER";
}

#endif

std::string PortProblemText(const AppState& app, const PortProblem& problem, const std::string& user) {
    std::string text = app.Text(Texts::PortNotAvailable);
    if (problem.Device.empty())
        return text;
    text += "\n" + problem.Device;
    if (!problem.Reason.empty())
        text += ": " + problem.Reason;
    // TextOf gives 0 for None and Other, so those add no hint line.
    if (const int hint = TextOf(problem.Fault))
        text += "\n" + app.Text(hint);
    // A permission problem ends with the command to join the group and skips the pointer to the
    // menu.
    if (problem.Fault == PortFault::NoPermission) {
        text += "\n    sudo adduser " + user + " " + (problem.Group.empty() ? kSerialGroup : problem.Group);
        return text;
    }
    // Where the port is chosen, in the words of the window's own menu.
    text += "\n" + app.Text(Texts::PortProblemWhereChosen) + " " +
            MenuCaptionText(app.Text(Texts::MenuSettings)) + " > " +
            MenuCaptionText(app.Text(Texts::PortDialogCaption));
    return text;
}

std::string OpenFailureText(const AppState& app, const TComm& comm) {
    return PortProblemText(app, comm.OpenProblem, CurrentUserName());
}
