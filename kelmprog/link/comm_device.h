#pragma once
#include "link/clock.h"

#include <cstdint>
#include <memory>
#include <string>

// Line settings as applied to the device and read back from it.
struct LineSettings {
    int BaudRate = 9600;
    int DataBits = 8;
    char Parity = 'N'; // N, O, E, M, S
    int StopBits = 0;  // 0 one, 1 one and a half, 2 two
    bool FlowControl = false;
    bool Dtr = false;
    bool Rts = false;
    // The flags word of the original line setup: binary mode, parity checking, continue
    // after XOFF; every kind of flow control, DTR and RTS off.
    std::uint32_t Flags = 131;
};

// What TComm needs from a device: one implementation per backend.
class CommDevice {
public:
    virtual ~CommDevice() = default;
    // Bytes received and waiting; negative when the device failed.
    virtual int InQueue() = 0;
    // Reads up to count of the waiting bytes without waiting; the number read, or negative.
    virtual int Read(char* buffer, int count) = 0;
    // Waits for one byte until the deadline (on the given clock): the byte, -1 when the
    // deadline passed, kReadFailed when the device failed (gone, hung up).
    virtual int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) = 0;
    static constexpr int kReadFailed = -2;
    virtual bool Write(const char* data, int count) = 0;
    virtual bool SetDtr(bool on) = 0;
    virtual bool Close() = 0;
    virtual std::intptr_t NativeHandle() const = 0;
    virtual LineSettings ReadBack() const = 0;
    // Text of the last failure, for LastError.
    virtual std::string ErrorText() const = 0;
};

// Opens devices of one backend; kept in TComm across opens (the simulator keeps its
// memory between the open and close of every exchange).
class DeviceProvider {
public:
    virtual ~DeviceProvider() = default;
    virtual std::unique_ptr<CommDevice> Open(const std::string& path, const LineSettings& settings,
                                             Clock& clock, std::string& error) = 0;
};
