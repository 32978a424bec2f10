#pragma once
#include "link/clock.h"
#include "link/comm_device.h"

#include <atomic>
#include <memory>

// Real time run `scale` times faster, so that a whole upload can be timed in seconds while
// replies, waits and time-outs keep their proportions. It also sorts the time the program
// spent blocked: inside a device read (waiting for the line) or anywhere else (the fixed
// waits of the sequences).
class ScaledClock final : public Clock {
public:
    explicit ScaledClock(double scale);
    TimePoint Now() const override;
    bool WaitUntil(TimePoint deadline, const std::function<bool()>& ready) override;
    void Notify() override;

    double Scale() const { return m_scale; }
    // Seconds of scaled time spent blocked, by kind, since the last Reset.
    double WaitSeconds() const { return m_waitNs / 1e9; }
    double ReadSeconds() const { return m_readNs / 1e9; }
    void Reset();

private:
    std::chrono::steady_clock::time_point m_start;
    double m_scale;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<long long> m_waitNs{0};
    std::atomic<long long> m_readNs{0};
};

// Wraps a device provider so that the clock knows when a thread waits inside a read.
std::shared_ptr<DeviceProvider> CountingProvider(std::shared_ptr<DeviceProvider> inner);
// The calling thread's blocks are not counted (a thread that only watches).
void IgnoreThisThread(bool ignore);
