#pragma once
#include "simulator/line_faults.h"
#include "simulator/sim_types.h"

#include <deque>
#include <optional>
#include <string_view>

namespace sim {

// Bytes on their way to the client, each with the time it reaches the line. Bytes
// leave one after the other at the line rate, never before their time.
class OutputQueue {
public:
    // Queues bytes to start no earlier than `at`, after whatever is already queued. They
    // cross the line's fault on their way.
    void Emit(Time at, std::string_view bytes);
    void SetLine(LineFaultState* line) { m_line = line; }
    std::size_t Available(Time now) const;
    std::optional<Time> NextTime() const;
    std::size_t Take(char* buffer, std::size_t max, Time now);
    // Time at which the last queued byte has left (or `now` when idle).
    Time Tail(Time now) const;
    bool Empty() const { return m_bytes.empty(); }
    void Clear() { m_bytes.clear(); }

private:
    struct Byte {
        Time at;
        char value;
    };
    std::deque<Byte> m_bytes;
    Time m_tail{};
    LineFaultState* m_line = nullptr;
};

} // namespace sim
