/*
 * Runs a Clock whose time flows m_scale times faster than the steady clock from the moment of
 * construction, and sorts the scaled time that WaitUntil blocks into m_readNs or m_waitNs.
 * CountingProvider wraps any other provider's devices so that each single-byte read raises the
 * thread-local t_inRead flag around the inner read; a WaitUntil on that thread while the flag is
 * up counts as read time. Unlike the measuring clock, these devices count no bytes and time
 * nothing themselves; all timing happens in WaitUntil.
 */
#include "bench/exchange/scaled_clock.h"

namespace {

thread_local bool t_inRead = false;
thread_local bool t_ignored = false;

// Only ReadByteUntil adds anything; every other call goes straight to the inner device.
class CountingDevice final : public CommDevice {
public:
    explicit CountingDevice(std::unique_ptr<CommDevice> inner) : m_inner(std::move(inner)) {}
    int InQueue() override { return m_inner->InQueue(); }
    int Read(char* buffer, int count) override { return m_inner->Read(buffer, count); }
    int ReadByteUntil(Clock& clock, Clock::TimePoint deadline) override {
        t_inRead = true;
        const int byte = m_inner->ReadByteUntil(clock, deadline);
        t_inRead = false;
        return byte;
    }
    bool Write(const char* data, int count) override { return m_inner->Write(data, count); }
    bool SetDtr(bool on) override { return m_inner->SetDtr(on); }
    bool Close() override { return m_inner->Close(); }
    std::intptr_t NativeHandle() const override { return m_inner->NativeHandle(); }
    LineSettings ReadBack() const override { return m_inner->ReadBack(); }
    std::string ErrorText() const override { return m_inner->ErrorText(); }

private:
    std::unique_ptr<CommDevice> m_inner;
};

// Passes the caller's clock on to the inner provider, so the opened device can wait on this scaled
// clock.
class Provider final : public DeviceProvider {
public:
    explicit Provider(std::shared_ptr<DeviceProvider> inner) : m_inner(std::move(inner)) {}
    std::unique_ptr<CommDevice> Open(const std::string& path, const LineSettings& settings, Clock& clock,
                                     std::string& error) override {
        auto device = m_inner->Open(path, settings, clock, error);
        return device ? std::make_unique<CountingDevice>(std::move(device)) : nullptr;
    }

private:
    std::shared_ptr<DeviceProvider> m_inner;
};

} // namespace

std::shared_ptr<DeviceProvider> CountingProvider(std::shared_ptr<DeviceProvider> inner) {
    return std::make_shared<Provider>(std::move(inner));
}

void IgnoreThisThread(bool ignore) {
    t_ignored = ignore;
}

ScaledClock::ScaledClock(double scale) : m_start(std::chrono::steady_clock::now()), m_scale(scale) {}

// Scaled time since construction, e.g. at scale 10, two real seconds after start give m_start plus
// 20 s.
Clock::TimePoint ScaledClock::Now() const {
    const auto real = std::chrono::steady_clock::now() - m_start;
    return m_start + std::chrono::duration_cast<Duration>(real * m_scale);
}

bool ScaledClock::WaitUntil(TimePoint deadline, const std::function<bool()>& ready) {
    // Taken in scaled time, so the totals come out in scaled seconds.
    const TimePoint before = Now();
    bool result = false;
    {
        std::unique_lock lock(m_mutex);
        if (deadline == Never) {
            m_changed.wait(lock, ready);
            result = true;
        } else {
            // The inverse of Now: a deadline 20 s of scaled time past start at scale 10 becomes a
            // real time 2 s past start; m_scale must be nonzero here.
            const auto real = m_start + std::chrono::duration_cast<Duration>((deadline - m_start) / m_scale);
            result = m_changed.wait_until(lock, real, ready);
        }
    }
    if (!t_ignored) {
        // E.g. a 100 ms real block at scale 10 adds 1 000 000 000 ns.
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Now() - before).count();
        (t_inRead ? m_readNs : m_waitNs) += ns;
    }
    return result;
}

void ScaledClock::Notify() {
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

// Only the totals are cleared; m_start and the scale stay, so Now keeps running on.
void ScaledClock::Reset() {
    m_waitNs = 0;
    m_readNs = 0;
}
