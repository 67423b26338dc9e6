#include "credentials.h"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <semaphore>
#include <stdexcept>

namespace tamreen::backend {
namespace {

constexpr size_t kMaxRememberedPairs = 100000;
constexpr size_t kMaxTrackedNames = 100000;

void appendField(std::string &out, const std::string &field)
{
    const uint64_t n = field.size();
    out.append(reinterpret_cast<const char *>(&n), sizeof n);
    out.append(field);
}

// Each Argon2id run takes 64 MiB; a burst of logins or sign-ups must not exhaust
// the machine's memory, so only a few run at once.
std::counting_semaphore<64> hashSlots{4};

struct HashSlot {
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
};

// Logins running or waiting for a slot. Past this many a login is told to try again
// at once, so a burst of logins never holds every worker thread while the requests
// of students already practising (answered from the remembered pairs) wait.
constexpr std::ptrdiff_t kLoginQueue = 16;
std::counting_semaphore<kLoginQueue> loginQueue{kLoginQueue};

struct LoginTicket {
    bool held = loginQueue.try_acquire();
    ~LoginTicket()
    {
        if (held)
            loginQueue.release();
    }
};

} // namespace

std::string HashPassword(const std::string &password)
{
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool VerifyPassword(const std::string &storedHash, const std::string &password)
{
    HashSlot slot;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool FailureLimiter::locked(const std::string &name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(name);
    return it != m_entries.end() && m_clock() < it->second.lockedUntil;
}

void FailureLimiter::failed(const std::string &name)
{
    std::lock_guard lock(m_mutex);
    const auto now = m_clock();
    if (m_entries.size() >= kMaxTrackedNames)
        prune(now);
    auto &e = m_entries[name];
    while (!e.failures.empty() && now - e.failures.front() >= kWindow)
        e.failures.pop_front();
    e.failures.push_back(now);
    if (static_cast<int>(e.failures.size()) >= kMaxFailures) {
        e.lockedUntil = now + kWindow;
        e.failures.clear();
    }
}

void FailureLimiter::succeeded(const std::string &name)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(name);
    if (it != m_entries.end() && !(m_clock() < it->second.lockedUntil))
        m_entries.erase(it);
}

void FailureLimiter::prune(std::chrono::steady_clock::time_point now)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const auto &e = it->second;
        const bool stale = !(now < e.lockedUntil) && (e.failures.empty() || now - e.failures.back() >= kWindow);
        it = stale ? m_entries.erase(it) : std::next(it);
    }
}

VerifiedPairs::VerifiedPairs(Clock clock) : m_clock(std::move(clock))
{
    crypto_generichash_keygen(m_key);
}

VerifiedPairs::~VerifiedPairs()
{
    sodium_memzero(m_key, sizeof m_key);
}

std::string VerifiedPairs::digest(char role, const std::string &name, const std::string &password,
                                  const std::string &storedHash) const
{
    std::string input(1, role);
    appendField(input, name);
    appendField(input, password);
    appendField(input, storedHash);
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(input.data()), input.size(),
                       m_key, sizeof m_key);
    sodium_memzero(input.data(), input.size());
    return std::string(reinterpret_cast<const char *>(out), sizeof out);
}

bool VerifiedPairs::contains(char role, const std::string &name, const std::string &password,
                             const std::string &storedHash)
{
    const auto d = digest(role, name, password, storedHash);
    std::lock_guard lock(m_mutex);
    auto it = m_expiry.find(d);
    if (it == m_expiry.end())
        return false;
    if (!(m_clock() < it->second)) {
        m_expiry.erase(it);
        return false;
    }
    return true;
}

void VerifiedPairs::remember(char role, const std::string &name, const std::string &password,
                             const std::string &storedHash)
{
    const auto d = digest(role, name, password, storedHash);
    std::lock_guard lock(m_mutex);
    const auto now = m_clock();
    if (m_expiry.size() >= kMaxRememberedPairs) {
        for (auto it = m_expiry.begin(); it != m_expiry.end();)
            it = now < it->second ? std::next(it) : m_expiry.erase(it);
        if (m_expiry.size() >= kMaxRememberedPairs)
            m_expiry.clear(); // forgetting only costs a full check later
    }
    m_expiry[d] = now + kLifetime;
}

CredentialChecker::CredentialChecker(Clock clock)
    : m_studentFailures(clock), m_teacherFailures(clock), m_verified(clock)
{
}

CredentialChecker::Result CredentialChecker::check(Role role, const std::string &name, const std::string &password,
                                                   const std::optional<std::string> &storedHash, bool fullCheck)
{
    // An empty name is what the practice window sends before anyone signed in:
    // refused, but nobody's failure.
    if (name.empty())
        return Result::Refused;
    auto &limiter = role == Role::Student ? m_studentFailures : m_teacherFailures;
    if (limiter.locked(name))
        return Result::Locked;
    const char r = static_cast<char>(role);
    if (storedHash) {
        if (!fullCheck && m_verified.contains(r, name, password, *storedHash))
            return Result::Accepted;
        std::optional<LoginTicket> ticket;
        if (fullCheck) {
            ticket.emplace();
            if (!ticket->held)
                return Result::Busy;
        }
        if (VerifyPassword(*storedHash, password)) {
            m_verified.remember(r, name, password, *storedHash);
            limiter.succeeded(name);
            return Result::Accepted;
        }
        // Only names that exist are counted, so the table of failures stays as
        // small as the list of accounts.
        limiter.failed(name);
    }
    return Result::Refused;
}

} // namespace tamreen::backend
