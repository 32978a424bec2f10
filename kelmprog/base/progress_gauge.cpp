#include "base/progress_gauge.h"

#include <algorithm>
#include <cmath>

namespace {
// Where the gauge stops following the steps one for one.
constexpr double kBend = 0.75;
} // namespace

void ProgressGauge::Start(int estimate) {
    m_estimate = std::max(estimate, 1);
    m_steps = 0;
    m_finished = false;
}

void ProgressGauge::Advance(int steps) {
    m_steps += std::max(steps, 0);
}

void ProgressGauge::Finish() {
    m_finished = true;
}

int ProgressGauge::Shown(int scale) const {
    if (m_finished)
        return scale;
    const double done = double(m_steps) / m_estimate;
    // Past the bend the rest shrinks as 1 / (1 + x), which meets the straight part with
    // the same slope: no jump, no stop.
    const double fraction =
        done <= kBend ? done : 1.0 - (1.0 - kBend) / (1.0 + (done - kBend) / (1.0 - kBend));
    return std::min(int(std::floor(fraction * scale)), scale - 1);
}
