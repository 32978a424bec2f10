#include "link/virtual_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A flag set without Notify() just before the setter waits: the thread waiting for the
// flag must still wake, or time stands still for both. Repeated, because the fault
// showed only when the waiter was already asleep when the flag came true.
TEST(VirtualClock, AWaiterWhoseConditionCameTrueWithoutANotifyStillWakes) {
    for (int round = 0; round < 200; ++round) {
        VirtualClock clock;
        std::atomic<bool> flag{false}, asleep{false}, done{false};
        clock.AddParticipant();
        std::thread waiter([&] {
            ClockParticipant self(clock);
            asleep = true;
            EXPECT_TRUE(clock.WaitUntil(clock.Now() + std::chrono::hours(1), [&] { return flag.load(); }));
            done = true;
        });
        while (!asleep)
            std::this_thread::yield();
        flag = true; // no Notify()
        EXPECT_TRUE(clock.WaitUntil(clock.Now() + std::chrono::seconds(5), [&] { return done.load(); }))
            << "round " << round;
        waiter.join();
    }
}
