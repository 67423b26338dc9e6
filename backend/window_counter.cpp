/*
 * Decides under one mutex whether a key may have another event, keeping each key's accepted times
 * oldest first so that expired ones leave from the front.
 */
#include "window_counter.h"

namespace tamreen::backend {
namespace {

constexpr size_t kMaxCountedKeys = 100000;

} // namespace

bool WindowCounter::take(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    const auto now = m_clock();
    auto it = m_events.find(key);
    if (it == m_events.end()) {
        // Expired keys are swept only when the table is full, judged by their newest event.
        if (m_events.size() >= kMaxCountedKeys)
            std::erase_if(m_events, [&](const auto &entry) { return now - entry.second.back() >= m_window; });
        if (m_events.size() >= kMaxCountedKeys)
            return false; // a flood of addresses: nobody new until the window passes
        it = m_events.emplace(key, std::deque<std::chrono::steady_clock::time_point>{}).first;
    }
    auto &times = it->second;
    while (!times.empty() && now - times.front() >= m_window)
        times.pop_front();
    // Refusals are not recorded, so retrying does not lengthen the wait.
    if (static_cast<int>(times.size()) >= m_limit)
        return false;
    times.push_back(now);
    return true;
}

} // namespace tamreen::backend
