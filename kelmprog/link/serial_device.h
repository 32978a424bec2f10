#pragma once
#include "link/comm_device.h"

#include <memory>
#include <string>
#include <vector>

// A serial port through libserialport. A pseudo-terminal, which libserialport does not
// open (it has no modem-control lines and no entry among the system's serial ports),
// is opened directly with the same settings on systems that have them.
std::unique_ptr<CommDevice> OpenSerialDevice(const std::string& path, const LineSettings& settings,
                                             std::string& error);

// The same for a pseudo-terminal only; nullptr when the path is not one (or the system has none).
std::unique_ptr<CommDevice> OpenPseudoTerminal(const std::string& path, const LineSettings& settings,
                                               std::string& error);

// The serial ports the system knows of (device paths), for a port choice list.
std::vector<std::string> ListSerialPorts();
