#pragma once
#include <string>
#include <vector>

// Serial ports by the names an installer can recognise and the program can keep.
//
// A USB adapter's kernel name (/dev/ttyUSB0) depends on the order adapters were plugged
// in, and a replugged adapter whose old device is still held open comes back as the next
// number. udev also names it after its maker, model and serial number under
// /dev/serial/by-id/, a name that stays the same across replugging: that is the name the
// port dialog offers and the settings keep.

inline constexpr const char* kSerialByIdFolder = "/dev/serial/by-id";

struct PortName {
    std::string Path;   // what the settings keep: the by-id link when there is one
    std::string Device; // the kernel's device it leads to (/dev/ttyUSB0)
    std::string Label;  // what the dialog shows: the by-id name and the device, or the device
};

// The ports to offer: every device of `devices` (the serial library's list), named by its
// by-id link in `byIdFolder` when it has one (in the list's order), then the links of that
// folder that lead to a device the list does not have. No device twice.
std::vector<PortName> NamePorts(const std::vector<std::string>& devices, const std::string& byIdFolder);

// The link in `byIdFolder` that leads to the same device as `path`; empty when none does.
std::string ByIdNameOf(const std::string& path, const std::string& byIdFolder);

// The device a path leads to (links followed); the path itself when it leads nowhere now.
std::string ResolvedDevice(const std::string& path);

// The same port: equal paths, or paths leading to the same existing device.
bool SamePort(const std::string& a, const std::string& b);
