#pragma once
#include "link/clock.h"

#include <vector>

// Time for tests: it stands still while any participating thread runs and jumps to the
// earliest deadline as soon as every participant waits. A test of a 7-second polling
// cycle therefore takes microseconds, and the order of events follows virtual time
// only, so runs are repeatable. All participants must block through this clock; a
// state in which every participant waits without a deadline is a deadlock and aborts.
class VirtualClock final : public Clock {
public:
    VirtualClock();
    TimePoint Now() const override;
    bool WaitUntil(TimePoint deadline, const std::function<bool()>& ready) override;
    void Notify() override;
    void AddParticipant() override;
    void RemoveParticipant() override;

private:
    struct Waiter {
        TimePoint deadline;
        const std::function<bool()>* ready;
    };
    bool EveryoneWaits() const;
    void AdvanceLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimePoint m_now;
    int m_participants = 1; // the thread that made the clock
    std::vector<Waiter*> m_waiters;
};

// Joins a thread to a clock for its lifetime (the creator has already added it).
class ClockParticipant {
public:
    explicit ClockParticipant(Clock& clock) : m_clock(clock) {}
    ~ClockParticipant() { m_clock.RemoveParticipant(); }
    ClockParticipant(const ClockParticipant&) = delete;
    ClockParticipant& operator=(const ClockParticipant&) = delete;

private:
    Clock& m_clock;
};
