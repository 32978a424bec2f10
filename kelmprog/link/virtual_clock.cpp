#include "link/virtual_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

VirtualClock::VirtualClock() : m_now(std::chrono::hours(24)) {}

Clock::TimePoint VirtualClock::Now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

// Time may only move when no waiter is about to run: one whose condition already
// holds or whose deadline has come counts as running.
bool VirtualClock::EveryoneWaits() const {
    if (int(m_waiters.size()) < m_participants)
        return false;
    return std::none_of(m_waiters.begin(), m_waiters.end(),
                        [this](const Waiter* w) { return w->deadline <= m_now || (*w->ready)(); });
}

void VirtualClock::AdvanceLocked() {
    TimePoint next = Never;
    for (const Waiter* w : m_waiters)
        next = std::min(next, w->deadline);
    if (next == Never) {
        std::fprintf(stderr, "VirtualClock: every thread waits for ever (deadlock)\n");
        std::abort();
    }
    m_now = next;
    m_changed.notify_all();
}

bool VirtualClock::WaitUntil(TimePoint deadline, const std::function<bool()>& ready) {
    std::unique_lock lock(m_mutex);
    Waiter self{deadline, &ready};
    m_waiters.push_back(&self);
    bool result = false;
    for (;;) {
        if (ready()) {
            result = true;
            break;
        }
        if (m_now >= deadline)
            break;
        if (EveryoneWaits()) {
            AdvanceLocked();
            continue;
        }
        // A waiter whose condition came true without a Notify() (a flag set just before
        // this call) would sleep on while time stands still for it: wake it.
        if (int(m_waiters.size()) >= m_participants)
            m_changed.notify_all();
        m_changed.wait(lock);
    }
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), &self));
    // Someone else may now be the last one running.
    m_changed.notify_all();
    return result;
}

void VirtualClock::Notify() {
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

void VirtualClock::AddParticipant() {
    std::lock_guard lock(m_mutex);
    ++m_participants;
}

void VirtualClock::RemoveParticipant() {
    std::lock_guard lock(m_mutex);
    --m_participants;
    m_changed.notify_all();
}
