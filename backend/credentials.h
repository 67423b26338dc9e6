#pragma once

#include "clock.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tamreen::backend {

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

// Where a request comes from, as the limits count it: an IPv4 address as it is, an
// IPv6 address by its /64 ("2001:db8:1:2::/64"; one household or school network
// holds the whole /64), an IPv4-mapped IPv6 address as the IPv4 address. Anything
// else (no address at all) stays as it is.
std::string PlaceOf(const std::string &clientAddress);

// Which places an account signed in from lately. The checker asks before it counts
// a place's failures against a right password, and tells after each full check
// that verified. Implementations must not throw.
class PlaceBook {
public:
    virtual ~PlaceBook() = default;
    virtual bool known(char role, int64_t account, const std::string &place) = 0;
    virtual void signedIn(char role, int64_t account, const std::string &place) = 0;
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
    // Failures of the key within the window (0 while it is locked: they were cleared).
    int failures(const std::string &key);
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

// The one queue in front of every Argon2id run of the server, by place (an IPv4
// address, or an IPv6 /64). At most kRunning hashes run and at most kTotal requests
// run or wait (each holds a worker thread). Requests of an (account, place) pair
// that signed in before ("known") may take every place; the others only
// kTotal - kReservedForKnown, and one place at most kWaitingPerAddress of them.
// When the places are full, a known newcomer takes the place of an unknown waiter,
// and any newcomer that of a waiter of its own kind whose place holds at least two
// waiting places more than its own: a place over its share is told "busy", and a
// known pair is turned away only when every place is held by known pairs of places
// that hold no more than its own. A freed place goes
// to a known waiter before others, then to the place running the fewest hashes,
// then to the place served least lately.
class HashQueue {
public:
    static constexpr int kRunning = kConcurrentHashes;
    static constexpr int kTotal = 32;
    static constexpr int kReservedForKnown = 8;
    static constexpr int kWaitingPerAddress = 8;

    class Ticket {
    public:
        Ticket(HashQueue *queue, std::string address, bool known)
            : m_queue(queue), m_address(std::move(address)), m_known(known)
        {
        }
        Ticket(Ticket &&other) noexcept
            : m_queue(other.m_queue), m_address(std::move(other.m_address)), m_known(other.m_known)
        {
            other.m_queue = nullptr;
        }
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;
        Ticket &operator=(Ticket &&) = delete;
        ~Ticket()
        {
            if (m_queue)
                m_queue->leave(m_address, m_known);
        }

    private:
        HashQueue *m_queue;
        std::string m_address;
        bool m_known;
    };

    // A request waits at most this long for its place, well inside the program's 15 s:
    // an upload that came through after the program gave up on it would be stored over
    // the count of the verdict given again meanwhile.
    static constexpr std::chrono::milliseconds kMaxWait{8000};

    explicit HashQueue(std::chrono::milliseconds maxWait = kMaxWait) : m_maxWait(maxWait) {}

    // A place to run one hash, after waiting if need be; nullopt: busy (no place, put
    // out of its place by another, or none within the longest wait). With
    // `neverBusy` the request waits whatever the bounds and however long (still in
    // the fair order). `known`: the request of a known (account, place) pair.
    std::optional<Ticket> enter(const std::string &address, bool neverBusy = false, bool known = false);

private:
    struct Waiter {
        std::string address;
        bool known = false;
        bool neverBusy = false;
        bool granted = false;
        bool evicted = false;
        std::condition_variable wake; // only the one granted a place (or put out) is woken
    };
    struct Place {
        int running = 0;
        int waiting = 0;
        uint64_t lastServed = 0; // m_served when a hash of this place last started
    };
    void leave(const std::string &address, bool known);
    // Makes room for a newcomer whose place holds `waitingHere` waiting places by
    // putting out the latest waiter of the place holding the most; false: none may go.
    bool putOutFor(int waitingHere, bool newcomerKnown);
    void start(const std::string &address);
    void forgetIfIdle(const std::string &address);

    const std::chrono::milliseconds m_maxWait;
    std::mutex m_mutex;
    int m_running = 0;
    int m_unknownHeld = 0; // unknown requests running or waiting
    uint64_t m_served = 0;
    std::list<Waiter *> m_waiting;
    std::unordered_map<std::string, Place> m_places;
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
// limits meaningful: a locked (name, place) pair is refused before anything else, a
// locked place too unless the account signed in from it lately (PlaceBook: a school
// behind one address is never locked out by one child's guessing), a remembered pair
// passes without Argon2id, a place with many failures is slowed (unless known), and
// anything else waits for the hashing queue and pays the full hash. Unknown names
// pay it too (against a hash made at start) and are counted like known ones, so the
// answers and their times do not tell which names exist.
class CredentialChecker {
public:
    enum class Result { Accepted, Refused, Locked, Busy };
    enum class Role : char { Student = 's', Teacher = 't' };

    // Failures of one name from one address, and of one address over all names,
    // within FailureLimiter::kWindow.
    static constexpr int kMaxPairFailures = 5;
    static constexpr int kMaxAddressFailures = 30;
    // Past kSlowAfter failures of a place within the window, each further check
    // from there that is not a known pair's waits kSlowStep for every failure over
    // it (at most kSlowest) before it is hashed; at most kSlowedPerPlace wait so at
    // once (the others are told "busy"), so a guesser holds few worker threads.
    static constexpr int kSlowAfter = 10;
    static constexpr std::chrono::milliseconds kSlowStep{50};
    static constexpr std::chrono::milliseconds kSlowest{1000};
    static constexpr int kSlowedPerPlace = 4;

    using Sleep = std::function<void(std::chrono::milliseconds)>;

    // `dummyHash`: what an unknown name is checked against; empty makes one with
    // HashPassword, so it costs what a stored hash costs.
    explicit CredentialChecker(Clock clock = std::chrono::steady_clock::now, std::string dummyHash = {},
                               Sleep sleep = {});

    // The book of known places (none: no place is known). Set before serving.
    void setPlaces(PlaceBook *places) { m_places = places; }

    // `name` in its NFC form; `storedHash` is nullopt for an unknown name.
    // `fullCheck` skips the memory of verified pairs (the login always runs Argon2id).
    // `neverBusy` waits for the hashing queue instead of answering Busy (HashQueue).
    // `account`: the stored account's id (0 for none), by which its places are known.
    Result check(Role role, const std::string &name, const std::string &password,
                 const std::optional<std::string> &storedHash, bool fullCheck, const std::string &clientAddress,
                 bool neverBusy = false, int64_t account = 0);

    HashQueue &hashQueue() { return m_queue; }

    // A class code typed on the sign-up page, counted like a password: a wrong one is
    // a failure of the address (and of its own code key), a locked address is refused
    // before the code is looked at. `matches` is whether the code names a class.
    Result checkClassCode(bool matches, const std::string &clientAddress);

private:
    // Waits as long as the place's failures ask; false: too many wait there already.
    bool slowDown(const std::string &place);

    Sleep m_sleep;
    PlaceBook *m_places = nullptr;
    std::mutex m_slowMutex;
    std::unordered_map<std::string, int> m_slowed; // by place
    std::unordered_set<std::string> m_knownInFlight; // (name, place) pairs going first now
    FailureLimiter m_pairFailures;
    FailureLimiter m_addressFailures;
    VerifiedPairs m_verified;
    HashQueue m_queue;
    std::string m_dummyHash;
};

} // namespace tamreen::backend
