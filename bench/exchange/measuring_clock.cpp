/*
 * Wraps each serial device opened through CountingProvider so that its reads and writes feed the
 * atomic counters of a MeasuringClock, while the clock's own WaitUntil adds to waitNs. A blocking
 * single-byte read is timed in CountingDevice and goes to lineNs when it returned a byte, or to
 * silenceNs when it did not. The thread-local t_inRead flag stops the clock from also counting, as
 * a prescribed wait, any wait it serves on that thread while such a read is in progress.
 * IgnoreThisThread drops one thread's timings but not its byte counts.
 */
#include "bench/exchange/measuring_clock.h"

#include "link/serial_device.h"

namespace {

// Raised only around the inner ReadByteUntil, so WaitUntil on the same thread leaves that time to
// the read's line or silence total; being thread_local, a read on one thread never hides a wait on
// another.
thread_local bool t_inRead = false;
// Set by IgnoreThisThread; checked by both WaitUntil and ReadByteUntil before adding time, never
// before counting bytes.
thread_local bool t_ignored = false;

// Elapsed steady-clock nanoseconds, e.g. a start 1.5 ms ago gives 1 500 000.
long long NsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

class CountingDevice final : public CommDevice {
public:
    CountingDevice(std::unique_ptr<CommDevice> inner, MeasuringClock& clock)
        : m_inner(std::move(inner)), m_clock(clock) {}
    int InQueue() override { return m_inner->InQueue(); }
    // Only a positive result is added, so a zero or negative return leaves bytesIn as it was.
    int Read(char* buffer, int count) override {
        const int n = m_inner->Read(buffer, count);
        if (n > 0)
            m_clock.bytesIn += n;
        return n;
    }
    // A non-negative result is a byte and counts as line time; a negative one is a read that got
    // nothing and counts as silence. E.g. a read that blocks 40 ms and gets a byte adds 40 000 000
    // to lineNs and 1 to bytesIn.
    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        const auto start = std::chrono::steady_clock::now();
        t_inRead = true;
        const int byte = m_inner->ReadByteUntil(clock, deadline);
        t_inRead = false;
        // An ignored thread's read time is dropped, but its byte still counts below.
        if (!t_ignored)
            (byte >= 0 ? m_clock.lineNs : m_clock.silenceNs) += NsSince(start);
        if (byte >= 0)
            ++m_clock.bytesIn;
        return byte;
    }
    // Counted before the write and whatever its result, so a failed write still adds count.
    bool Write(const char* data, int count) override {
        m_clock.bytesOut += count;
        return m_inner->Write(data, count);
    }
    bool SetDtr(bool on) override { return m_inner->SetDtr(on); }
    bool Close() override { return m_inner->Close(); }
    std::intptr_t NativeHandle() const override { return m_inner->NativeHandle(); }
    LineSettings ReadBack() const override { return m_inner->ReadBack(); }
    std::string ErrorText() const override { return m_inner->ErrorText(); }

private:
    std::unique_ptr<CommDevice> m_inner;
    MeasuringClock& m_clock;
};

// Opens the serial backend directly with OpenSerialDevice and ignores the Clock argument; on
// failure returns nullptr with error as the backend left it.
class Provider final : public DeviceProvider {
public:
    explicit Provider(MeasuringClock& clock) : m_clock(clock) {}
    std::unique_ptr<CommDevice> Open(const std::string& path, const LineSettings& settings, Clock&,
                                     std::string& error) override {
        auto device = OpenSerialDevice(path, settings, error);
        return device ? std::make_unique<CountingDevice>(std::move(device), m_clock) : nullptr;
    }

private:
    MeasuringClock& m_clock;
};

} // namespace

std::shared_ptr<DeviceProvider> CountingProvider(MeasuringClock& clock) {
    return std::make_shared<Provider>(clock);
}

void IgnoreThisThread(bool ignore) {
    t_ignored = ignore;
}

// With Never it waits with no time-out until ready holds and reports true; otherwise the result is
// wait_until's, false only when the deadline passed with ready still false. The measured time
// includes the wait for the mutex.
bool MeasuringClock::WaitUntil(TimePoint deadline, const std::function<bool()>& ready) {
    const auto start = std::chrono::steady_clock::now();
    bool result = false;
    {
        std::unique_lock lock(m_mutex);
        if (deadline == Never) {
            m_changed.wait(lock, ready);
            result = true;
        } else {
            result = m_changed.wait_until(lock, deadline, ready);
        }
    }
    // Skipped inside a read, whose whole duration ReadByteUntil already files as line or silence.
    if (!t_ignored && !t_inRead)
        waitNs += NsSince(start);
    return result;
}

// Taking the mutex means a notify cannot fall between a waiter's ready check and its sleep.
void MeasuringClock::Notify() {
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

// Each counter is loaded on its own, so totals read while devices work may come from slightly
// different moments; e.g. waitNs of 2 500 000 000 reads as 2.5 s.
MeasuringClock::Totals MeasuringClock::Read() const {
    return {waitNs / 1e9, silenceNs / 1e9, lineNs / 1e9, bytesIn.load(), bytesOut.load()};
}

// Each counter is set to zero in turn.
void MeasuringClock::Reset() {
    waitNs = silenceNs = lineNs = bytesIn = bytesOut = 0;
}
