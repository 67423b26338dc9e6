#include "known_places.h"

#include <iostream>

namespace tamreen::backend {

KnownPlaces::KnownPlaces(Storage &storage, WallClock clock)
    : m_storage(storage), m_clock(clock ? std::move(clock) : WallClock([] {
          return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
      }))
{
}

std::string KnownPlaces::key(char role, int64_t account, const std::string &place)
{
    return std::string(1, role) + std::to_string(account) + " " + place;
}

void KnownPlaces::storageFailed(const std::exception &e)
{
    if (!m_failureReported.exchange(true))
        std::cerr << "tamreen-server: known places not available: " << e.what() << std::endl;
}

bool KnownPlaces::known(char role, int64_t account, const std::string &place)
{
    const int64_t now = m_clock();
    const std::string k = key(role, account, place);
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_seen.find(k);
        if (it != m_seen.end() && now - it->second.confirmed < kTrustedFor.count())
            return true;
    }
    bool found = false;
    try {
        found = m_storage.placeKnown(role, account, place,
                                     now - std::chrono::duration_cast<std::chrono::seconds>(kRemembered).count());
    } catch (const std::exception &e) {
        storageFailed(e);
        return false;
    }
    if (found) {
        std::lock_guard lock(m_mutex);
        if (m_seen.size() >= kMaxRemembered)
            m_seen.clear(); // forgetting only costs a read later
        m_seen[k].confirmed = now;
    }
    return found;
}

void KnownPlaces::signedIn(char role, int64_t account, const std::string &place)
{
    const int64_t now = m_clock();
    const std::string k = key(role, account, place);
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_seen.find(k);
        if (it != m_seen.end() && it->second.written > 0 && now - it->second.written < std::chrono::duration_cast<std::chrono::seconds>(kRewriteAfter).count()) {
            it->second.confirmed = now;
            return;
        }
    }
    try {
        m_storage.rememberPlace(role, account, place, now,
                                now - std::chrono::duration_cast<std::chrono::seconds>(kRemembered).count());
    } catch (const std::exception &e) {
        storageFailed(e);
        return;
    }
    std::lock_guard lock(m_mutex);
    if (m_seen.size() >= kMaxRemembered)
        m_seen.clear();
    m_seen[k] = Seen{now, now};
}

} // namespace tamreen::backend
