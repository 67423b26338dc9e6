#pragma once

#include "clock.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tamreen::backend {

// Events per key within a sliding window, at most `limit` of them (sign-ups per
// client address and hour).
class WindowCounter {
public:
    WindowCounter(int limit, std::chrono::seconds window, Clock clock = std::chrono::steady_clock::now)
        : m_limit(limit), m_window(window), m_clock(std::move(clock))
    {
    }
    // Records one event and returns true, or returns false when the key is at its limit.
    bool take(const std::string &key);

private:
    int m_limit;
    std::chrono::seconds m_window;
    Clock m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<std::chrono::steady_clock::time_point>> m_events;
};

} // namespace tamreen::backend
