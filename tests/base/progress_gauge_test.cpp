#include "base/progress_gauge.h"

#include <gtest/gtest.h>

// A transfer counted against its usual number of steps that takes more (a late module, a
// record read again) must not show "done" while it goes on.
TEST(ProgressGauge, FollowsTheStepsThenSlowsDownAndFillsOnlyAtTheEnd) {
    constexpr int kScale = 1000;
    ProgressGauge gauge;
    gauge.Start(83);
    EXPECT_EQ(gauge.Shown(kScale), 0);
    int previous = 0;
    for (int step = 1; step <= 10 * 83; ++step) {
        gauge.Advance(1);
        const int shown = gauge.Shown(kScale);
        if (step <= 62) { // three quarters: one for one
            EXPECT_EQ(shown, step * kScale / 83) << step;
        }
        EXPECT_GE(shown, previous) << step;
        EXPECT_LT(shown, kScale) << step;
        if (step == 83 + 41) { // half as long again as estimated: still visibly short of full
            EXPECT_LT(shown, 950);
        }
        previous = shown;
    }
    EXPECT_GT(previous, 970); // it kept moving
    gauge.Finish();
    EXPECT_EQ(gauge.Shown(kScale), kScale);
    EXPECT_EQ(gauge.Steps(), 830);

    gauge.Start(0); // an empty estimate counts as one step
    EXPECT_EQ(gauge.Estimate(), 1);
    EXPECT_EQ(gauge.Shown(kScale), 0);
    EXPECT_FALSE(gauge.Finished());
}
