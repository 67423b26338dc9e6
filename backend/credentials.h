#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tamreen::backend {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// Argon2id through libsodium, at its interactive limits (64 MiB each): at most
// kConcurrentHashes run at once in the whole process, so a school's server stays
// within 256 MiB for them however many arrive; the others wait in the HashQueue
// (or are answered "busy"), and the program's user presses the button again.
constexpr int kConcurrentHashes = 4;
std::string HashPassword(const std::string &password);
bool VerifyPassword(const std::string &storedHash, const std::string &password);

// Overwrites a string's whole buffer (a password copy we own) before it is freed.
void Wipe(std::string &secret);

// A password copy that is wiped when it goes out of scope.
struct Secret {
    std::string value;
    Secret() = default;
    // A short string moved from keeps its characters in its own buffer: wiped too.
    explicit Secret(std::string &&v) : value(std::move(v)) { Wipe(v); }
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
    ~Secret() { Wipe(value); }
};

// Counts failures per key within a window: kMax of them lock the key for the
// window, whatever comes. The table is bounded; when it is full of live entries a
// new key is simply not counted (other limits still hold).
class FailureLimiter {
public:
    static constexpr std::chrono::seconds kWindow{60};
    static constexpr size_t kMaxTrackedKeys = 100000;

    explicit FailureLimiter(int maxFailures, Clock clock = std::chrono::steady_clock::now)
        : m_max(maxFailures), m_clock(std::move(clock))
    {
    }

    bool locked(const std::string &key);
    void failed(const std::string &key);
    void succeeded(const std::string &key);

private:
    struct Entry {
        std::deque<std::chrono::steady_clock::time_point> failures;
        std::chrono::steady_clock::time_point lockedUntil{};
    };
    void prune(std::chrono::steady_clock::time_point now);

    int m_max;
    Clock m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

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

// The one queue in front of every Argon2id run of the server. At most kRunning
// hashes run, at most kTotal requests run or wait (each holds a worker thread), and
// one client address holds at most kWaitingPerAddress of the waiting places; past
// that a request is told "busy" at once. A freed place goes to the waiting request
// whose address runs the fewest hashes, so one address cannot starve the others.
class HashQueue {
public:
    static constexpr int kRunning = kConcurrentHashes;
    static constexpr int kTotal = 32;
    static constexpr int kWaitingPerAddress = 8;

    class Ticket {
    public:
        Ticket(HashQueue *queue, std::string address) : m_queue(queue), m_address(std::move(address)) {}
        Ticket(Ticket &&other) noexcept : m_queue(other.m_queue), m_address(std::move(other.m_address))
        {
            other.m_queue = nullptr;
        }
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;
        Ticket &operator=(Ticket &&) = delete;
        ~Ticket()
        {
            if (m_queue)
                m_queue->leave(m_address);
        }

    private:
        HashQueue *m_queue;
        std::string m_address;
    };

    // A request waits at most this long for its place, well inside the program's 15 s:
    // an upload that came through after the program gave up on it would be stored over
    // the count of the verdict given again meanwhile.
    static constexpr std::chrono::milliseconds kMaxWait{8000};

    explicit HashQueue(std::chrono::milliseconds maxWait = kMaxWait) : m_maxWait(maxWait) {}

    // A place to run one hash, after waiting if need be; nullopt: busy (no place, or
    // none within the longest wait). With `neverBusy` the request waits whatever the
    // bounds and however long (still in the fair order).
    std::optional<Ticket> enter(const std::string &address, bool neverBusy = false);

private:
    struct Waiter {
        std::string address;
        bool granted = false;
        std::condition_variable wake; // only the one granted a place is woken
    };
    void leave(const std::string &address);

    const std::chrono::milliseconds m_maxWait;
    std::mutex m_mutex;
    int m_running = 0;
    std::list<Waiter *> m_waiting;
    std::unordered_map<std::string, int> m_runningBy;
    std::unordered_map<std::string, int> m_waitingBy;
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
// limits meaningful: a locked (name, address) pair or a locked address is refused
// before anything else, a remembered pair passes without Argon2id, anything else
// waits for the hashing queue and pays the full hash. Unknown names pay it too
// (against a hash made at start) and are counted like known ones, so the answers
// and their times do not tell which names exist.
class CredentialChecker {
public:
    enum class Result { Accepted, Refused, Locked, Busy };
    enum class Role : char { Student = 's', Teacher = 't' };

    // Failures of one name from one address, and of one address over all names,
    // within FailureLimiter::kWindow.
    static constexpr int kMaxPairFailures = 5;
    static constexpr int kMaxAddressFailures = 30;

    // `dummyHash`: what an unknown name is checked against; empty makes one with
    // HashPassword, so it costs what a stored hash costs.
    explicit CredentialChecker(Clock clock = std::chrono::steady_clock::now, std::string dummyHash = {});

    // `name` in its NFC form; `storedHash` is nullopt for an unknown name.
    // `fullCheck` skips the memory of verified pairs (the login always runs Argon2id).
    // `neverBusy` waits for the hashing queue instead of answering Busy (HashQueue).
    Result check(Role role, const std::string &name, const std::string &password,
                 const std::optional<std::string> &storedHash, bool fullCheck, const std::string &clientAddress,
                 bool neverBusy = false);

    HashQueue &hashQueue() { return m_queue; }

    // A class code typed on the sign-up page, counted like a password: a wrong one is
    // a failure of the address (and of its own code key), a locked address is refused
    // before the code is looked at. `matches` is whether the code names a class.
    Result checkClassCode(bool matches, const std::string &clientAddress);

private:
    FailureLimiter m_pairFailures;
    FailureLimiter m_addressFailures;
    VerifiedPairs m_verified;
    HashQueue m_queue;
    std::string m_dummyHash;
};

} // namespace tamreen::backend
