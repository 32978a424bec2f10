#pragma once
#include "link/clock.h"
#include "link/comm_device.h"
#include "link/port_problem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class TraceDirection { Sent, Received };

// The serial-port record. The first fields are the port's settings as the program
// keeps them; the rest is how this implementation reaches the device.
struct TComm {
    std::int32_t PortNumber = 1;
    std::intptr_t Handle = -1; // -1: closed
    std::uint8_t BaudIndex = 6;
    std::uint8_t ParityIndex = 0;
    std::uint8_t DataBitsIndex = 4;
    std::uint8_t StopBitsIndex = 0;
    std::uint8_t HandshakeIndex = 0;
    std::uint16_t RxQueueSize = 2048;
    std::uint16_t TxQueueSize = 2048;
    LineSettings LineState;
    std::string LastError;
    // Why the last open failed, in the installer's terms; Fault None after an open that worked.
    PortProblem OpenProblem;
    // The device failed since it was opened (unplugged, the other end gone): every wait on
    // it would end in a silence, so the exchanges give up at once. The device is closed at
    // once too: an adapter replugged while its old device is still held open comes back
    // under another name. Cleared by each open.
    bool Lost = false;
    // Told of such a failure, with the system's words, on the thread that met it.
    std::function<void(const std::string& reason)> OnLost;

    // A device path that replaces COM n: any path (/dev/ttyUSB0, a pseudo-terminal) or
    // sim:A, sim:I-motorola, sim:I-ericsson for the built-in simulator.
    std::string DevicePath;
    ::Clock* Clock = &SystemClock();
    // Sees every byte sent and received, a line at a time, control characters escaped
    // and PINs masked. Called on whichever thread uses the port.
    std::function<void(TraceDirection, const std::string&)> Trace;
    std::shared_ptr<DeviceProvider> Provider; // when set, opens the device instead of the serial backend
    std::unique_ptr<CommDevice> Device;
    std::string TraceReceived; // received bytes of a line not yet traced
    // When the last byte arrived (the clock's time): a slow device is given a gap after it.
    Clock::TimePoint LastReceived{};
};

// Opens (or reopens) the port with the record's settings.
bool CommOpen(TComm& comm);
void CommClose(TComm& comm);
int CommInQueue(TComm& comm);
void CommPurgeInput(TComm& comm);
void CommWrite(TComm& comm, const char* bytes, std::uint16_t count);
inline void CommWrite(TComm& comm, std::string_view bytes) {
    CommWrite(comm, bytes.data(), std::uint16_t(bytes.size()));
}
void CommRead(TComm& comm, char* buffer, std::uint16_t count);
// Waits up to `seconds` for one byte: a one-character text, or empty after the time-out.
std::string CommReadChar(TComm& comm, double seconds);
// The same, giving up as soon as stop() holds (looked at every few milliseconds): a worker
// thread asked to let go of the port does not first sit out a silent line.
std::string CommReadChar(TComm& comm, double seconds, const std::function<bool()>& stop);
double CommElapsedSeconds(const TComm& comm, Clock::TimePoint start);
void CommDropDtr(TComm& comm);
inline bool CommIsOpen(const TComm& comm) {
    return comm.Handle != -1;
}

// The device the record opens: DevicePath, or the platform's name of COM n.
std::string CommDevicePath(const TComm& comm);
std::string DefaultDevicePath(int portNumber);
// LastError text of a communication-error code.
std::string CommErrorText(std::uint32_t code);
int BaudRateOf(std::uint8_t baudIndex);

// The baud rates, by BaudIndex.
inline constexpr int kBaudRates[] = {110,   300,   600,   1200,  2400,   4800,  9600,
                                     14400, 19200, 38400, 56000, 128000, 256000};
inline constexpr const char* kOpenFailedText = "Device identifier is invalid or unsupported";
inline constexpr const char* kCloseFailedText = "can't close the comm !!";
