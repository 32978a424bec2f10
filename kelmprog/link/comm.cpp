/*
 * Opens, reads, writes and closes the serial port kept in a TComm record, through a CommDevice
 * made either by the record's Provider (set up here for a simulator path) or by the serial
 * backend. Every byte that passes goes to the trace functions, and bytes received are timestamped
 * in LastReceived on the record's clock. A device failure met by a queue count, read or write
 * takes one path that marks the record Lost, closes and drops the device and tells OnLost. From
 * then on these calls find no device and return at once, until CommOpen succeeds again.
 */
#include "link/comm.h"

#include "link/serial_device.h"
#include "link/sim_device.h"
#include "link/trace.h"

#include <array>
#include <vector>

namespace {

struct ErrorName {
    std::uint32_t code;
    const char* text;
};

// Each code is a single bit and CommErrorText matches it whole, so a combined code such as 3 gets
// the general text "General error 3".
constexpr ErrorName kErrorTexts[] = {
    {1, "Receive Queue overflow "},
    {2, "Receive Overrun Error "},
    {4, "Receive Parity Error "},
    {8, "Receive Framing error "},
    {16, "Break Detected "},
    {256, "TX Queue is full "},
    {512, "LPTx Timeout "},
    {1024, "LPTx I/O Error "},
    {2048, "LPTx Device not selected "},
    {4096, "LPTx Out-Of-Paper "},
    {32768, "Requested mode unsupported "},
};

// Indexed by ParityIndex; WantedSettings turns an index of 5 or more into 'N'.
constexpr char kParities[] = {'N', 'O', 'E', 'M', 'S'};

// How often a read that may be stopped looks whether it is.
constexpr auto kStopLookInterval = std::chrono::milliseconds(50);

// The record's default indexes, BaudIndex 6 and DataBitsIndex 4, give 9600 baud and 4 + 4 = 8 data
// bits; StopBitsIndex passes through as it is.
LineSettings WantedSettings(const TComm& comm) {
    LineSettings s;
    s.BaudRate = BaudRateOf(comm.BaudIndex);
    s.Parity = comm.ParityIndex < sizeof kParities ? kParities[comm.ParityIndex] : 'N';
    s.DataBits = 4 + comm.DataBitsIndex;
    s.StopBits = comm.StopBitsIndex;
    return s;
}

// What the installer is told about a port that did not open. A device path is looked at
// as the system sees it; a simulator that refused gives its own words.
PortProblem OpenFailure(const std::string& path, bool simulated, const std::string& error) {
    PortProblem problem;
    // A simulator's problem stays default-constructed, with Fault None, so it always takes the
    // branch below and reports its own words.
    if (!simulated)
        problem = DiagnosePort(path);
    if (problem.Fault == PortFault::None) {
        // The node looks like a usable port now (it came back, or the serial library failed
        // for a reason of its own): what the open said is the reason.
        problem.Fault = PortFault::Other;
        problem.Device = path;
        // An open that failed with only the generic invalid-device text, or with no text, leaves
        // the reason empty.
        problem.Reason = error == kOpenFailedText ? std::string() : error;
        // The backends put the communication-error text before the system's words.
        const std::string prefix = CommErrorText(0) + " ";
        if (problem.Reason.starts_with(prefix))
            problem.Reason.erase(0, prefix.size());
    }
    return problem;
}

} // namespace

int BaudRateOf(std::uint8_t baudIndex) {
    // An index outside the table leaves the rate the driver has (0: not changed).
    return baudIndex < std::size(kBaudRates) ? kBaudRates[baudIndex] : 0;
}

std::string CommErrorText(std::uint32_t code) {
    for (const auto& e : kErrorTexts)
        if (e.code == code)
            return e.text;
    return "General error " + std::to_string(code);
}

// Port 1 becomes \\.\COM1 on Windows and /dev/ttyS0 elsewhere, where the device numbering starts
// at 0.
std::string DefaultDevicePath(int portNumber) {
#ifdef _WIN32
    return R"(\\.\COM)" + std::to_string(portNumber);
#else
    return "/dev/ttyS" + std::to_string(portNumber - 1);
#endif
}

std::string CommDevicePath(const TComm& comm) {
    return comm.DevicePath.empty() ? DefaultDevicePath(comm.PortNumber) : comm.DevicePath;
}

bool CommOpen(TComm& comm) {
    // Closing first lets CommOpen serve as a reopen, and flushes the trace of the previous
    // session.
    CommClose(comm);
    comm.LastError.clear();
    comm.Lost = false;
    const std::string path = CommDevicePath(comm);
    // The simulator provider is made only when none is set, and it is then kept in the record
    // across opens.
    if (!comm.Provider && IsSimulatorPath(path))
        comm.Provider = MakeSimulatorProvider(path);
    std::string error;
    auto device = comm.Provider ? comm.Provider->Open(path, WantedSettings(comm), *comm.Clock, error)
                                : OpenSerialDevice(path, WantedSettings(comm), error);
    if (!device) {
        // LastError always gets a text, while OpenFailure gets the raw error, so an empty one
        // gives an empty reason.
        comm.LastError = error.empty() ? kOpenFailedText : error;
        comm.OpenProblem = OpenFailure(path, comm.Provider != nullptr, error);
        return false;
    }
    comm.OpenProblem = {};
    comm.LineState = device->ReadBack();
    // CommIsOpen looks only at Handle, so the port counts as open only after this succeeds.
    comm.Handle = device->NativeHandle();
    comm.Device = std::move(device);
    return true;
}

void CommClose(TComm& comm) {
    // Any traced text of a partly received line is written out even when no device is open.
    FlushTrace(comm);
    if (!comm.Device)
        return;
    // A device that refuses to close is kept, with Handle unchanged, so the port still counts as
    // open.
    if (!comm.Device->Close()) {
        comm.LastError = kCloseFailedText;
        return;
    }
    comm.Device.reset();
    comm.Handle = -1;
}

namespace {

void DeviceFailed(TComm& comm) {
    // The error text is taken while the device still exists, and Lost is set before OnLost runs.
    comm.LastError = comm.Device->ErrorText();
    comm.Lost = true;
    FlushTrace(comm);
    comm.Device->Close();
    comm.Device.reset();
    comm.Handle = -1;
    if (comm.OnLost)
        comm.OnLost(comm.LastError);
}

} // namespace

int CommInQueue(TComm& comm) {
    if (!comm.Device)
        return 0;
    // After a failure Device is null and 0 is returned, which ends CommPurgeInput's loop before it
    // reads from a device that is no longer there.
    const int n = comm.Device->InQueue();
    if (n < 0) {
        DeviceFailed(comm);
        return 0;
    }
    return n;
}

void CommPurgeInput(TComm& comm) {
    std::vector<char> scratch;
    for (int n; (n = CommInQueue(comm)) > 0;) {
        scratch.resize(std::size_t(n));
        const int got = comm.Device->Read(scratch.data(), n);
        if (got <= 0)
            break;
        comm.LastReceived = comm.Clock->Now();
        TraceReceived(comm, std::string_view(scratch.data(), std::size_t(got)));
    }
}

void CommWrite(TComm& comm, const char* bytes, std::uint16_t count) {
    if (!comm.Device)
        return;
    // Traced before the write, so bytes whose write fails still appear in the trace.
    TraceSent(comm, std::string_view(bytes, count));
    if (!comm.Device->Write(bytes, count))
        DeviceFailed(comm);
}

void CommRead(TComm& comm, char* buffer, std::uint16_t count) {
    if (!comm.Device)
        return;
    const int got = comm.Device->Read(buffer, count);
    if (got < 0) {
        DeviceFailed(comm);
        return;
    }
    // Only a read that got bytes moves LastReceived; an empty read is still passed to the trace.
    if (got > 0)
        comm.LastReceived = comm.Clock->Now();
    TraceReceived(comm, std::string_view(buffer, std::size_t(got)));
}

std::string CommReadChar(TComm& comm, double seconds) {
    return CommReadChar(comm, seconds, {});
}

std::string CommReadChar(TComm& comm, double seconds, const std::function<bool()>& stop) {
    Clock& clock = *comm.Clock;
    const auto deadline =
        clock.Now() + std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds));
    // A lost device answers nothing any more: no need to wait for it.
    if (comm.Lost)
        return {};
    int byte = -1;
    // With a stop function each wait is cut to at most 50 ms, so stop() is checked between slices:
    // a 1-second read waits in up to 20 slices. A byte, the deadline, stop() or a failed read (-2,
    // which is not -1) ends the loop.
    for (auto now = clock.Now(); byte == -1 && now < deadline && !(stop && stop()); now = clock.Now()) {
        const auto until = stop ? std::min(deadline, now + kStopLookInterval) : deadline;
        if (!comm.Device)
            clock.SleepUntil(until); // nothing can arrive on a closed port
        else
            byte = comm.Device->ReadByteUntil(clock, until);
    }
    // Only kReadFailed closes the device; -1 is a plain time-out and leaves the port open.
    if (byte == CommDevice::kReadFailed)
        DeviceFailed(comm);
    if (byte < 0)
        return {};
    comm.LastReceived = clock.Now();
    const std::string text(1, char(byte));
    TraceReceived(comm, text);
    return text;
}

double CommElapsedSeconds(const TComm& comm, Clock::TimePoint start) {
    // Uses the record's clock, so elapsed time follows virtual time under test.
    return comm.Clock->SecondsSince(start);
}

void CommDropDtr(TComm& comm) {
    if (comm.Device)
        comm.Device->SetDtr(false);
}
