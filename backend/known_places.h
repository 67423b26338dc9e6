#pragma once

#include "credentials.h"
#include "storage.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tamreen::backend {

// The places (PlaceOf) each account signed in from in the last kRemembered, kept in
// the database so that every server of a district knows them. A right password from
// such a place is never refused because of other accounts' failures there (see
// CredentialChecker). What a server learnt is kept in memory a while, so that a class
// signing in again costs no read, and each pair is written at most once in
// kRewriteAfter.
class KnownPlaces : public PlaceBook {
public:
    static constexpr std::chrono::hours kRemembered{30 * 24};
    static constexpr std::chrono::seconds kTrustedFor{300};
    static constexpr std::chrono::hours kRewriteAfter{24};
    static constexpr size_t kMaxRemembered = 100000;

    // Seconds since the epoch.
    using WallClock = std::function<int64_t()>;

    explicit KnownPlaces(Storage &storage, WallClock clock = {});

    // A database that cannot be read knows no place; one that cannot be written
    // forgets this sign-in. Neither fails the request.
    bool known(char role, int64_t account, const std::string &place) override;
    void signedIn(char role, int64_t account, const std::string &place) override;

private:
    struct Seen {
        int64_t confirmed = 0; // when the database last said yes (or we wrote it)
        int64_t written = 0;   // when we last wrote it
    };
    static std::string key(char role, int64_t account, const std::string &place);
    void storageFailed(const std::exception &e);

    Storage &m_storage;
    WallClock m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, Seen> m_seen;
    std::atomic<bool> m_failureReported{false};
};

} // namespace tamreen::backend
