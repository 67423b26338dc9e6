#include "credentials.h"

#include "request_deadline.h"

#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace tamreen::backend {
namespace {

constexpr size_t kMaxRememberedPairs = 100000;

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

int FailureLimiter::failures(const std::string &key)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return 0;
    const auto now = m_clock();
    int n = 0;
    for (const auto when : it->second.failures)
        n += now - when < kWindow ? 1 : 0;
    return n;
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

void HashQueue::start(const std::string &address)
{
    ++m_running;
    Place &place = m_places[address];
    ++place.running;
    place.lastServed = ++m_served;
}

void HashQueue::forgetIfIdle(const std::string &address)
{
    const auto it = m_places.find(address);
    if (it != m_places.end() && it->second.running == 0 && it->second.waiting == 0)
        m_places.erase(it);
}

bool HashQueue::putOutFor(int waitingHere, bool newcomerKnown)
{
    // Unknown waiters go first for a known newcomer, whatever their place holds; any
    // other waiter only when its place holds at least two more than the newcomer's,
    // so that the move evens the places out instead of trading one for another.
    Waiter *victim = nullptr;
    int victimHeld = 0;
    for (auto it = m_waiting.rbegin(); it != m_waiting.rend(); ++it) { // the latest first
        Waiter *w = *it;
        if (w->neverBusy)
            continue;
        const int held = m_places.at(w->address).waiting;
        const bool classBelow = newcomerKnown && !w->known;
        if (!classBelow && (w->known != newcomerKnown || held < waitingHere + 2))
            continue;
        const bool better = !victim || (victim->known && !w->known) || (victim->known == w->known && held > victimHeld);
        if (better) {
            victim = w;
            victimHeld = held;
        }
    }
    if (!victim)
        return false;
    m_waiting.remove(victim);
    --m_places.at(victim->address).waiting;
    if (!victim->known)
        --m_unknownHeld;
    forgetIfIdle(victim->address);
    victim->evicted = true;
    victim->wake.notify_one();
    return true;
}

std::optional<HashQueue::Ticket> HashQueue::enter(const std::string &address, bool neverBusy, bool known)
{
    std::unique_lock lock(m_mutex);
    if (!neverBusy) {
        const int waitingHere = m_places[address].waiting;
        if (!known && waitingHere >= kWaitingPerAddress) {
            forgetIfIdle(address);
            return std::nullopt;
        }
        const int held = m_running + static_cast<int>(m_waiting.size());
        const bool room = held < kTotal && (known || m_unknownHeld < kTotal - kReservedForKnown);
        // Putting a waiter out may forget its place, this one's among them (a known
        // newcomer takes the place of an unknown waiter of its own address): no
        // reference into m_places is held across it.
        if (!room && !putOutFor(waitingHere, known)) {
            forgetIfIdle(address);
            return std::nullopt;
        }
    }
    Place &here = m_places[address]; // nodes stay where they are while others come and go
    if (!known)
        ++m_unknownHeld;
    if (m_running < kRunning && m_waiting.empty()) {
        start(address);
        return Ticket(this, address, known);
    }
    ++here.waiting;
    Waiter me;
    me.address = address;
    me.known = known;
    me.neverBusy = neverBusy;
    m_waiting.push_back(&me);
    const auto answered = [&] { return me.granted || me.evicted; };
    if (neverBusy) {
        me.wake.wait(lock, answered);
    } else if (!me.wake.wait_until(lock, WaitLimit(m_maxWait), answered)) {
        // Neither granted nor put out (both happen under this lock): gone as if busy.
        m_waiting.remove(&me);
        --m_places.at(address).waiting;
        if (!known)
            --m_unknownHeld;
        forgetIfIdle(address);
        return std::nullopt;
    }
    if (me.evicted)
        return std::nullopt; // putOutFor took it off every count
    return Ticket(this, address, known);
}

void HashQueue::leave(const std::string &address, bool known)
{
    std::lock_guard lock(m_mutex);
    --m_running;
    if (!known)
        --m_unknownHeld;
    --m_places.at(address).running;
    forgetIfIdle(address);
    if (m_waiting.empty())
        return;
    // Known before unknown, then the place running the fewest hashes right now, then
    // the place served least lately, then the earliest.
    auto best = m_waiting.end();
    std::tuple<bool, int, uint64_t> bestKey{};
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        const Place &place = m_places.at((*it)->address);
        const std::tuple<bool, int, uint64_t> key{!(*it)->known, place.running, place.lastServed};
        if (best == m_waiting.end() || key < bestKey) {
            best = it;
            bestKey = key;
        }
    }
    Waiter *next = *best;
    m_waiting.erase(best);
    --m_places.at(next->address).waiting;
    start(next->address);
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

CredentialChecker::CredentialChecker(Clock clock, std::string dummyHash, Sleep sleep)
    : m_sleep(sleep ? std::move(sleep) : Sleep([](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); })),
      m_pairFailures(kMaxPairFailures, clock), m_addressFailures(kMaxAddressFailures, clock), m_verified(clock),
      m_dummyHash(dummyHash.empty() ? madeDummyHash() : std::move(dummyHash))
{
}

bool CredentialChecker::slowDown(const std::string &place)
{
    const int over = m_addressFailures.failures(place) - kSlowAfter;
    if (over <= 0)
        return true;
    {
        std::lock_guard lock(m_slowMutex);
        int &waiting = m_slowed[place];
        if (waiting >= kSlowedPerPlace)
            return false;
        ++waiting;
    }
    m_sleep(std::min<std::chrono::milliseconds>(kSlowStep * over, kSlowest));
    std::lock_guard lock(m_slowMutex);
    if (--m_slowed[place] == 0)
        m_slowed.erase(place);
    return true;
}

CredentialChecker::Result CredentialChecker::check(Role role, const std::string &name, const std::string &password,
                                                   const std::optional<std::string> &storedHash, bool fullCheck,
                                                   const std::string &clientAddress, bool neverBusy, int64_t account)
{
    // An empty name is what the practice window sends before anyone signed in, and an
    // empty password what the second-half window sends when only its name label is
    // written: refused, but nobody's failure (no password is empty, so a guesser
    // learns nothing from them, and a class behind one address must not lock it).
    if (name.empty() || password.empty())
        return Result::Refused;
    const char r = static_cast<char>(role);
    const std::string place = PlaceOf(clientAddress);
    std::string pairKey(1, r);
    appendField(pairKey, name);
    appendField(pairKey, place);
    if (m_pairFailures.locked(pairKey))
        return Result::Locked;
    // Asked of the database only when it matters: a locked or slowed place, or a hash.
    std::optional<bool> knownHere;
    const auto known = [&] {
        if (!knownHere)
            knownHere = storedHash && account > 0 && m_places && m_places->known(r, account, place);
        return *knownHere;
    };
    if (m_addressFailures.locked(place) && !known())
        return Result::Locked;
    if (storedHash && !fullCheck && m_verified.contains(r, name, password, *storedHash))
        return Result::Accepted;
    if (!known() && !slowDown(place))
        return Result::Busy;
    // A known pair's priority is for one request at a time: a child signs in once,
    // and the same pair sending many at once gets no more than anyone else for them.
    struct Priority {
        CredentialChecker &checker;
        const std::string &key;
        bool held = false;
        ~Priority()
        {
            if (!held)
                return;
            std::lock_guard lock(checker.m_slowMutex);
            checker.m_knownInFlight.erase(key);
        }
    } priority{*this, pairKey};
    if (known()) {
        std::lock_guard lock(m_slowMutex);
        priority.held = m_knownInFlight.insert(pairKey).second;
    }
    auto ticket = m_queue.enter(place, neverBusy, priority.held);
    if (!ticket)
        return Result::Busy;
    // Failures of others may have locked the pair or the place meanwhile: a crowd of
    // guesses that arrived at once is stopped at the limit, not after every one.
    if (m_pairFailures.locked(pairKey) || (m_addressFailures.locked(place) && !known()))
        return Result::Locked;
    const bool verified = VerifyPassword(storedHash ? *storedHash : m_dummyHash, password) && storedHash;
    ticket.reset();
    if (verified) {
        m_verified.remember(r, name, password, *storedHash);
        m_pairFailures.succeeded(pairKey);
        if (account > 0 && m_places)
            m_places->signedIn(r, account, place);
        return Result::Accepted;
    }
    m_pairFailures.failed(pairKey);
    m_addressFailures.failed(place);
    return Result::Refused;
}

std::string PlaceOf(const std::string &clientAddress)
{
    in6_addr v6{};
    if (clientAddress.find(':') == std::string::npos || inet_pton(AF_INET6, clientAddress.c_str(), &v6) != 1)
        return clientAddress;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        char v4[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, v6.s6_addr + 12, v4, sizeof v4))
            return v4;
        return clientAddress;
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    char text[INET6_ADDRSTRLEN];
    if (!inet_ntop(AF_INET6, &v6, text, sizeof text))
        return clientAddress;
    return std::string(text) + "/64";
}

CredentialChecker::Result CredentialChecker::checkClassCode(bool matches, const std::string &clientAddress)
{
    // Counted by place, as passwords are: one /64 of IPv6 is one guesser.
    const std::string place = PlaceOf(clientAddress);
    std::string pairKey(1, 'c');
    appendField(pairKey, place);
    if (m_pairFailures.locked(pairKey) || m_addressFailures.locked(place))
        return Result::Locked;
    if (matches)
        return Result::Accepted;
    m_pairFailures.failed(pairKey);
    m_addressFailures.failed(place);
    return Result::Refused;
}

} // namespace tamreen::backend
