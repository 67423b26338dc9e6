#include "credentials.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <semaphore>
#include <stdexcept>

namespace tamreen::backend {
namespace {

constexpr size_t kMaxRememberedPairs = 100000;
constexpr size_t kMaxCountedKeys = 100000;

void appendField(std::string &out, const std::string &field)
{
    const uint64_t n = field.size();
    out.append(reinterpret_cast<const char *>(&n), sizeof n);
    out.append(field);
}

// Each Argon2id run takes 64 MiB; a burst of logins or sign-ups must not exhaust
// the machine's memory, so only a few run at once. The server's HashQueue keeps to
// the same number, so there nobody waits here; the commands pass straight through.
std::counting_semaphore<64> hashSlots{kConcurrentHashes};

struct HashSlot {
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
};

} // namespace

void Wipe(std::string &secret)
{
    // The whole buffer, not only the characters in use: a shorter value may have
    // been assigned over a longer one.
    secret.resize(secret.capacity());
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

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

bool FailureLimiter::locked(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    return it != m_entries.end() && m_clock() < it->second.lockedUntil;
}

void FailureLimiter::failed(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    const auto now = m_clock();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        if (m_entries.size() >= kMaxTrackedKeys)
            prune(now);
        if (m_entries.size() >= kMaxTrackedKeys)
            return;
        it = m_entries.emplace(key, Entry{}).first;
    }
    auto &e = it->second;
    while (!e.failures.empty() && now - e.failures.front() >= kWindow)
        e.failures.pop_front();
    e.failures.push_back(now);
    if (static_cast<int>(e.failures.size()) >= m_max) {
        e.lockedUntil = now + kWindow;
        e.failures.clear();
    }
}

void FailureLimiter::succeeded(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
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

bool WindowCounter::take(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    const auto now = m_clock();
    auto it = m_events.find(key);
    if (it == m_events.end()) {
        if (m_events.size() >= kMaxCountedKeys)
            std::erase_if(m_events, [&](const auto &entry) { return now - entry.second.back() >= m_window; });
        if (m_events.size() >= kMaxCountedKeys)
            return false; // a flood of addresses: nobody new until the window passes
        it = m_events.emplace(key, std::deque<std::chrono::steady_clock::time_point>{}).first;
    }
    auto &times = it->second;
    while (!times.empty() && now - times.front() >= m_window)
        times.pop_front();
    if (static_cast<int>(times.size()) >= m_limit)
        return false;
    times.push_back(now);
    return true;
}

std::optional<HashQueue::Ticket> HashQueue::enter(const std::string &address, bool neverBusy)
{
    std::unique_lock lock(m_mutex);
    if (!neverBusy && m_running + static_cast<int>(m_waiting.size()) >= kTotal)
        return std::nullopt;
    if (m_running < kRunning && m_waiting.empty()) {
        ++m_running;
        ++m_runningBy[address];
        return Ticket(this, address);
    }
    int &waitingHere = m_waitingBy[address];
    if (!neverBusy && waitingHere >= kWaitingPerAddress)
        return std::nullopt;
    ++waitingHere;
    Waiter me;
    me.address = address;
    m_waiting.push_back(&me);
    if (neverBusy) {
        me.wake.wait(lock, [&] { return me.granted; });
    } else if (!me.wake.wait_for(lock, m_maxWait, [&] { return me.granted; })) {
        // Never granted (leave() grants under this lock): gone from the queue as if busy.
        m_waiting.remove(&me);
        if (--m_waitingBy[address] == 0)
            m_waitingBy.erase(address);
        return std::nullopt;
    }
    return Ticket(this, address);
}

void HashQueue::leave(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    --m_running;
    if (--m_runningBy[address] == 0)
        m_runningBy.erase(address);
    if (m_waiting.empty())
        return;
    // The earliest waiter of the address that runs the fewest hashes right now.
    auto best = m_waiting.begin();
    int bestRunning = INT32_MAX;
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        const auto found = m_runningBy.find((*it)->address);
        const int running = found == m_runningBy.end() ? 0 : found->second;
        if (running < bestRunning) {
            best = it;
            bestRunning = running;
            if (running == 0)
                break;
        }
    }
    Waiter *next = *best;
    m_waiting.erase(best);
    if (--m_waitingBy[next->address] == 0)
        m_waitingBy.erase(next->address);
    ++m_running;
    ++m_runningBy[next->address];
    next->granted = true;
    next->wake.notify_one();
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
    Wipe(input);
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

namespace {

std::string madeDummyHash()
{
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    std::string password(reinterpret_cast<const char *>(random), sizeof random);
    std::string hash = HashPassword(password);
    Wipe(password);
    return hash;
}

} // namespace

CredentialChecker::CredentialChecker(Clock clock, std::string dummyHash)
    : m_pairFailures(kMaxPairFailures, clock), m_addressFailures(kMaxAddressFailures, clock), m_verified(clock),
      m_dummyHash(dummyHash.empty() ? madeDummyHash() : std::move(dummyHash))
{
}

CredentialChecker::Result CredentialChecker::check(Role role, const std::string &name, const std::string &password,
                                                   const std::optional<std::string> &storedHash, bool fullCheck,
                                                   const std::string &clientAddress, bool neverBusy)
{
    // An empty name is what the practice window sends before anyone signed in, and an
    // empty password what the second-half window sends when only its name label is
    // written: refused, but nobody's failure (no password is empty, so a guesser
    // learns nothing from them, and a class behind one address must not lock it).
    if (name.empty() || password.empty())
        return Result::Refused;
    const char r = static_cast<char>(role);
    std::string pairKey(1, r);
    appendField(pairKey, name);
    appendField(pairKey, clientAddress);
    const std::string addressKey = clientAddress;
    if (m_pairFailures.locked(pairKey) || m_addressFailures.locked(addressKey))
        return Result::Locked;
    if (storedHash && !fullCheck && m_verified.contains(r, name, password, *storedHash))
        return Result::Accepted;
    auto ticket = m_queue.enter(clientAddress, neverBusy);
    if (!ticket)
        return Result::Busy;
    // Failures of others may have locked the pair or the address meanwhile: a crowd of
    // guesses that arrived at once is stopped at the limit, not after every one.
    if (m_pairFailures.locked(pairKey) || m_addressFailures.locked(addressKey))
        return Result::Locked;
    const bool verified = VerifyPassword(storedHash ? *storedHash : m_dummyHash, password) && storedHash;
    ticket.reset();
    if (verified) {
        m_verified.remember(r, name, password, *storedHash);
        m_pairFailures.succeeded(pairKey);
        return Result::Accepted;
    }
    m_pairFailures.failed(pairKey);
    m_addressFailures.failed(addressKey);
    return Result::Refused;
}

CredentialChecker::Result CredentialChecker::checkClassCode(bool matches, const std::string &clientAddress)
{
    std::string pairKey(1, 'c');
    appendField(pairKey, clientAddress);
    if (m_pairFailures.locked(pairKey) || m_addressFailures.locked(clientAddress))
        return Result::Locked;
    if (matches)
        return Result::Accepted;
    m_pairFailures.failed(pairKey);
    m_addressFailures.failed(clientAddress);
    return Result::Refused;
}

} // namespace tamreen::backend
