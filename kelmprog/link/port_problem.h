#pragma once
#include <string>

struct AppState;

// Why a serial port could not be opened, as the installer needs to hear it: which device,
// what the system said, and what to do about it. "Port not available" alone leaves a
// newcomer with a USB adapter guessing between a typing error, a missing group
// membership and an adapter that is not plugged in.
enum class PortFault {
    None,         // the port opened
    Missing,      // no such device (adapter not plugged in, a typing error)
    NotADevice,   // a folder, a plain file, a device that is not a terminal
    NoPermission, // the user may not open it (on Debian: not in the dialout group)
    InUse,        // another program holds it
    Other,        // anything else the system said
};

struct PortProblem {
    PortFault Fault = PortFault::None;
    std::string Device; // the path that was tried
    std::string Reason; // the system's own words for it
    std::string Group;  // NoPermission: the group that may use the device, when known
};

// What a file system entry is, for the classification below.
enum class PortNodeKind { Absent, Directory, RegularFile, CharacterDevice, Other };

// The classification from what the system answered: the kind of node at the path, the
// error number of opening it for reading and writing (0: it opened), whether what opened
// is a terminal, and the group owning the node.
PortProblem ClassifyPort(const std::string& device, PortNodeKind kind, int openError, bool terminal,
                         const std::string& group);

// Looks at the path as the system sees it (following links) and classifies it. Opens the
// device for a moment without changing its settings; nothing is read or written.
PortProblem DiagnosePort(const std::string& device);

// The message for the installer: text 119, the device and the system's reason, then what
// to do. `user` is named in the group command of a permission problem.
std::string PortProblemText(const AppState& app, const PortProblem& problem, const std::string& user);

// The name of the user running the program (for the group command), "$USER" when unknown.
std::string CurrentUserName();

struct TComm;
// The message for a port whose last open failed (its OpenProblem), for the current user.
std::string OpenFailureText(const AppState& app, const TComm& comm);
