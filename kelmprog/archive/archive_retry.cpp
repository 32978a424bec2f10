#include "archive/archive_retry.h"

#include <chrono>
#include <random>
#include <thread>

void PauseBeforeRetry(int attempt) {
    thread_local std::mt19937 random{std::random_device{}()};
    // The server has already made the other writer wait for or win over this one; a few
    // tens of milliseconds let it finish. Real time: the wait is the server's, not ours.
    std::uniform_int_distribution<int> milliseconds(5, 25 * attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}
