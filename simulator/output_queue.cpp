/*
 * Emit stamps each byte with its arrival time behind m_tail, keeping the deque in time order;
 * Available, NextTime and Take read only its front.
 */
#include "simulator/output_queue.h"

#include <algorithm>

namespace sim {

void OutputQueue::Emit(Time at, std::string_view bytes) {
    Time t = std::max(at, m_tail);
    for (char c : bytes) {
        Duration delay{};
        // The line fault gives the text sent for each byte and may add a delay; without one, two
        // bytes emitted at 0 land at 0 and 1.042 ms.
        const std::string out = m_line ? m_line->FromDevice(c, delay) : std::string(1, c);
        t += delay;
        for (char o : out) {
            m_bytes.push_back({t, o});
            t += kByteTime;
        }
    }
    m_tail = t;
}

std::size_t OutputQueue::Available(Time now) const {
    std::size_t n = 0;
    for (const auto& b : m_bytes) {
        if (b.at > now)
            break;
        ++n;
    }
    return n;
}

std::optional<Time> OutputQueue::NextTime() const {
    if (m_bytes.empty())
        return std::nullopt;
    return m_bytes.front().at;
}

std::size_t OutputQueue::Take(char* buffer, std::size_t max, Time now) {
    std::size_t n = 0;
    while (n < max && !m_bytes.empty() && m_bytes.front().at <= now) {
        buffer[n++] = m_bytes.front().value;
        m_bytes.pop_front();
    }
    return n;
}

Time OutputQueue::Tail(Time now) const {
    return std::max(now, m_tail);
}

} // namespace sim
