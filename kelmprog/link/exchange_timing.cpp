/*
 * Holds a fixed table of guard gaps, each with its length in milliseconds and the reason for it. A
 * gap's length is found by a linear search of that table.
 */
#include "link/exchange_timing.h"

#include <algorithm>

namespace {

constexpr GuardGapEntry kGaps[] = {
    {GuardGap::AfterHangUp, 500,
     "ATH answers OK at once when no call was up; with one, the module is still ending it and "
     "may send NO CARRIER after its OK. The line is watched meanwhile: anything else that comes "
     "means the line is not free"},
    {GuardGap::AfterStore, 30,
     "a phone-book or message write has been answered, but some SIMs are still writing their "
     "memory and take the next command late"},
    {GuardGap::AfterPassThroughEntry, 100,
     "the controller has said yes and is switching its serial line over to the module: bytes "
     "sent in the switch are lost"},
    {GuardGap::AfterPassThroughExit, 100, "the controller is taking its serial line back from the module"},
    {GuardGap::BeforeMessageText, 10, "the blank after the prompt '>' is still on its way"},
};

} // namespace

std::span<const GuardGapEntry> GuardGaps() {
    return kGaps;
}

int GuardGapMs(GuardGap gap) {
    const auto it = std::find_if(std::begin(kGaps), std::end(kGaps),
                                 [gap](const GuardGapEntry& e) { return e.gap == gap; });
    // Each of the five gaps has an entry, so 0 comes back only for a value outside the
    // enumeration.
    return it == std::end(kGaps) ? 0 : it->ms;
}
