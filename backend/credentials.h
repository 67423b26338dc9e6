#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tamreen::backend {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// Argon2id through libsodium, at its interactive limits; at most a few run at once.
std::string HashPassword(const std::string &password);
bool VerifyPassword(const std::string &storedHash, const std::string &password);

// Counts failed checks per name: after kMaxFailures failures within a minute the
// name is locked for a minute, whatever password comes.
class FailureLimiter {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr std::chrono::seconds kWindow{60};

    explicit FailureLimiter(Clock clock = std::chrono::steady_clock::now) : m_clock(std::move(clock)) {}

    bool locked(const std::string &name);
    void failed(const std::string &name);
    void succeeded(const std::string &name);

private:
    struct Entry {
        std::deque<std::chrono::steady_clock::time_point> failures;
        std::chrono::steady_clock::time_point lockedUntil{};
    };
    void prune(std::chrono::steady_clock::time_point now);

    Clock m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

// Pairs of name and password that verified lately, kept only as keyed digests
// (under a key made at start) together with the stored hash they verified against:
// a changed password changes the stored hash, so the old pair no longer matches.
class VerifiedPairs {
public:
    static constexpr std::chrono::minutes kLifetime{10};

    explicit VerifiedPairs(Clock clock = std::chrono::steady_clock::now);
    ~VerifiedPairs();

    bool contains(char role, const std::string &name, const std::string &password, const std::string &storedHash);
    void remember(char role, const std::string &name, const std::string &password, const std::string &storedHash);

private:
    std::string digest(char role, const std::string &name, const std::string &password,
                       const std::string &storedHash) const;

    Clock m_clock;
    unsigned char m_key[32];
    std::mutex m_mutex;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_expiry;
};

// Checks a name and password against a stored account, in the order that keeps the
// limit meaningful: a locked name is refused before anything else, a remembered
// pair passes without Argon2id, anything else pays the full hash.
class CredentialChecker {
public:
    enum class Result { Accepted, Refused, Locked, Busy };
    enum class Role : char { Student = 's', Teacher = 't' };

    explicit CredentialChecker(Clock clock = std::chrono::steady_clock::now);

    // `storedHash` is nullopt for an unknown name. `fullCheck` skips the memory of
    // verified pairs (the login always runs Argon2id).
    Result check(Role role, const std::string &name, const std::string &password,
                 const std::optional<std::string> &storedHash, bool fullCheck);

private:
    FailureLimiter m_studentFailures;
    FailureLimiter m_teacherFailures;
    VerifiedPairs m_verified;
};

} // namespace tamreen::backend
