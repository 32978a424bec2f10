#pragma once
#include "archive/archive_db.h"

// How often a transaction is run when other writers keep getting in its way (a deadlock
// victim, a serialization failure, SQLite's files held past the busy time-out).
inline constexpr int kContentionAttempts = 5;

// A short pause of random length, longer with each attempt, so that two writers that
// collided do not collide again at once.
void PauseBeforeRetry(int attempt);

// Runs work (one whole transaction, begun and committed inside it) and runs it again after
// PauseBeforeRetry when it failed because another writer was in the way; any other failure,
// or that one at the last attempt, is thrown as it came.
template <class Work> auto RetryAfterContention(Work&& work) -> decltype(work()) {
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const ArchiveError& e) {
            if (e.Retry() != ArchiveRetry::AfterPause || attempt >= kContentionAttempts)
                throw;
        }
        PauseBeforeRetry(attempt);
    }
}
