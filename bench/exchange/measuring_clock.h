#pragma once
#include "link/clock.h"
#include "link/comm_device.h"

#include <atomic>
#include <memory>

// Real time, with the time a sequence spends blocked sorted by why: a prescribed wait (a
// pause of the sequence, the clock's own waits), a silence (a character read that ran to
// its time-out) or the line (a read that got its character: the module's answer time and
// the bytes at 9600 baud). What is left of a sequence's time is the program's own work.
class MeasuringClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    bool WaitUntil(TimePoint deadline, const std::function<bool()>& ready) override;
    void Notify() override;

    struct Totals {
        double waits = 0, silences = 0, line = 0; // seconds
        long long bytesIn = 0, bytesOut = 0;
    };
    Totals Read() const;
    void Reset();

    // Kept by the devices of CountingProvider.
    std::atomic<long long> waitNs{0}, silenceNs{0}, lineNs{0}, bytesIn{0}, bytesOut{0};

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// Opens the serial backend's device (a pseudo-terminal here) and reports every read and
// write of it to the clock.
std::shared_ptr<DeviceProvider> CountingProvider(MeasuringClock& clock);
// The calling thread's waits are not counted (a thread that only watches).
void IgnoreThisThread(bool ignore);
