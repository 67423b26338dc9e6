#pragma once

// One deadline per request, from the moment the HTTP engine has the whole request to
// its answer: the wait for a worker, for a place to hash, for a database connection
// and for each statement all come out of it, so a child's program (which gives up
// after 15 s) always gets an answer in time, and a late one is the Arabic "busy".
//
// The hook for the storage engines: a request's deadline is kept per thread while
// Service::handle runs it (RequestDeadlineScope). Where an engine waits (for a pooled
// connection, for a statement's answer) it waits until WaitLimit(its own limit), the
// earlier of its own limit and the request's deadline; it sets a statement time-out of
// at most RemainingMilliseconds(). Outside a request (the commands) there is no
// deadline and both give the engine's own limit back.

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>

namespace tamreen::backend {

using SteadyTime = std::chrono::steady_clock::time_point;

// About 8 s: well inside the program's 15 s, with room for the answer to travel.
constexpr std::chrono::milliseconds kRequestTime{8000};

// Sets the deadline of the request this thread serves, and puts the one before back.
class RequestDeadlineScope {
public:
    explicit RequestDeadlineScope(SteadyTime deadline);
    ~RequestDeadlineScope();
    RequestDeadlineScope(const RequestDeadlineScope &) = delete;
    RequestDeadlineScope &operator=(const RequestDeadlineScope &) = delete;

private:
    std::optional<SteadyTime> m_previous;
};

// The deadline of this thread's request, or nullopt outside a request.
std::optional<SteadyTime> RequestDeadline();
bool RequestDeadlinePassed();
// The earlier of now + `ownLimit` and the request's deadline.
SteadyTime WaitLimit(std::chrono::steady_clock::duration ownLimit);
// What is left of the request's time, at most `ownLimit` and never below zero.
std::chrono::milliseconds RemainingMilliseconds(std::chrono::milliseconds ownLimit);

// At most `running` holders at once and `waiting` more waiting for their turn (a
// waiting request holds a worker thread, so the waiters are bounded too); a request
// that finds the queue full, or whose deadline passes while it waits, gets no turn.
// Used for work whose memory grows with the school (the teacher's report).
class TurnGate {
public:
    TurnGate(int running, int waiting) : m_maxRunning(running), m_maxWaiting(waiting) {}

    class Turn {
    public:
        explicit Turn(TurnGate *gate) : m_gate(gate) {}
        Turn(Turn &&other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn()
        {
            if (m_gate)
                m_gate->leave();
        }

    private:
        TurnGate *m_gate;
    };

    // Waits (first come, first served) until the request's deadline at the latest.
    std::optional<Turn> enter();

private:
    struct Waiter {
        bool granted = false;
        std::condition_variable wake;
    };
    void leave();

    const int m_maxRunning, m_maxWaiting;
    std::mutex m_mutex;
    int m_running = 0;
    std::list<Waiter *> m_waiting; // a freed turn goes to the first, already counted as running
};

} // namespace tamreen::backend
