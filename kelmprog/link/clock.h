#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Every wait, time-out and elapsed-time count of the link goes through a Clock, so tests
// can run on virtual time. A thread never blocks on anything but the clock while it
// takes part in a virtual clock (see VirtualClock), which is why waits for a flag are
// WaitUntil calls and not bare condition variables.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    static constexpr TimePoint Never = TimePoint::max();

    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // Blocks until ready() holds or the deadline has passed; returns ready(). ready()
    // must be cheap and safe from any thread (atomics); whoever makes it true calls Notify().
    virtual bool WaitUntil(TimePoint deadline, const std::function<bool()>& ready) = 0;
    virtual void Notify() = 0;
    // A thread that will wait on this clock is announced by its creator before it
    // starts, and leaves when it ends.
    virtual void AddParticipant() {}
    virtual void RemoveParticipant() {}

    void SleepUntil(TimePoint t) {
        WaitUntil(t, [] { return false; });
    }
    void SleepFor(Duration d) { SleepUntil(Now() + d); }
    void SleepMs(int ms) { SleepFor(std::chrono::milliseconds(ms)); }
    double SecondsSince(TimePoint start) const {
        return std::chrono::duration<double>(Now() - start).count();
    }
    // Elapsed time counted in whole seconds, truncated: "more than 10 seconds" ends a
    // loop in its eleventh second.
    long WholeSecondsSince(TimePoint start) const {
        return long(std::chrono::duration_cast<std::chrono::seconds>(Now() - start).count());
    }
};

class RealClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    bool WaitUntil(TimePoint deadline, const std::function<bool()>& ready) override {
        std::unique_lock lock(m_mutex);
        if (deadline == Never) {
            m_changed.wait(lock, ready);
            return true;
        }
        return m_changed.wait_until(lock, deadline, ready);
    }
    void Notify() override {
        std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// The clock of the running program.
inline Clock& SystemClock() {
    static RealClock clock;
    return clock;
}
