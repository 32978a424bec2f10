#pragma once
#include "base/settings.h"

#include <span>

// The gaps fast timing keeps. A fast exchange sends its next command as soon as the
// answer to the last one is complete; only after a command that changes the device's state
// does it leave the device the moment that change takes. Standard timing keeps the
// original sequences' fixed waits instead, which hold these gaps and more.
enum class GuardGap {
    AfterHangUp,
    AfterStore,
    AfterPassThroughEntry,
    AfterPassThroughExit,
    BeforeMessageText
};

struct GuardGapEntry {
    GuardGap gap;
    int ms;
    const char* reason;
};

std::span<const GuardGapEntry> GuardGaps();
int GuardGapMs(GuardGap gap);
