#pragma once
#include "link/comm_device.h"

#include <memory>
#include <string>
#include <string_view>

namespace sim {
class Communicator;
}
struct TComm;
struct LinkState;

// The in-process simulator as a device: bytes written reach it at the clock's time, and
// reads wait on the same clock until its answer's bytes are due.
bool IsSimulatorPath(std::string_view path);
// A provider for "sim:A", "sim:I-motorola", "sim:I-ericsson" (optionally ":<firmware>");
// nullptr for any other path.
std::shared_ptr<DeviceProvider> MakeSimulatorProvider(std::string_view path);
std::shared_ptr<DeviceProvider> MakeSimulatorProvider(std::shared_ptr<sim::Communicator> communicator);

// Connects the port to this simulator (tests keep the pointer to switch faults on).
void AttachSimulator(TComm& comm, std::shared_ptr<sim::Communicator> communicator);

// Makes the program's port use a fresh in-process simulator for this run only: the
// settings are not touched. kind is "A", "I-motorola" or "I-ericsson"; a variant A
// simulator carries the current firmware revision. False for an unknown kind.
bool UseSimulator(LinkState& ws, std::string_view kind);
