#pragma once
#include "link/clock.h"

#include <atomic>

// Who may use the port right now: the polling thread for the length of one cycle, or a
// command that borrowed the port from it. Waits go through the clock so that they count
// as waiting on virtual time too.
class PortLock {
public:
    // Takes the lock, waiting until the deadline; false when it stayed taken.
    bool LockUntil(Clock& clock, Clock::TimePoint deadline) {
        for (;;) {
            bool expected = false;
            if (m_held.compare_exchange_strong(expected, true))
                return true;
            if (!clock.WaitUntil(deadline, [this] { return !m_held.load(); }))
                return false;
        }
    }
    void Unlock(Clock& clock) {
        m_held = false;
        clock.Notify();
    }
    bool Held() const { return m_held; }

private:
    std::atomic<bool> m_held{false};
};
