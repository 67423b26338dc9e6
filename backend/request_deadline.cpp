/*
 * Keeps a deadline per thread, caps waits by it, and hands out a bounded number of turns. A scope
 * sets the deadline and the wait helpers read it, as does enter() while queued. Destroying the
 * Turn calls leave(), which hands the place to the longest waiter.
 */
#include "request_deadline.h"

#include <algorithm>

namespace tamreen::backend {
namespace {

thread_local std::optional<SteadyTime> t_deadline;

} // namespace

RequestDeadlineScope::RequestDeadlineScope(SteadyTime deadline) : m_previous(t_deadline)
{
    t_deadline = deadline;
}

RequestDeadlineScope::~RequestDeadlineScope()
{
    t_deadline = m_previous;
}

std::optional<SteadyTime> RequestDeadline()
{
    return t_deadline;
}

bool RequestDeadlinePassed()
{
    return t_deadline && std::chrono::steady_clock::now() >= *t_deadline;
}

SteadyTime WaitLimit(std::chrono::steady_clock::duration ownLimit)
{
    const SteadyTime own = std::chrono::steady_clock::now() + ownLimit;
    return t_deadline ? std::min(own, *t_deadline) : own;
}

std::chrono::milliseconds RemainingMilliseconds(std::chrono::milliseconds ownLimit)
{
    if (!t_deadline)
        return ownLimit;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*t_deadline - std::chrono::steady_clock::now());
    // With 3000 ms left, a limit of 5000 gives 3000 and one of 2000 stays 2000; a passed deadline
    // gives 0.
    return std::clamp(left, std::chrono::milliseconds(0), ownLimit);
}

std::optional<TurnGate::Turn> TurnGate::enter()
{
    std::unique_lock lock(m_mutex);
    if (m_running < m_maxRunning && m_waiting.empty()) {
        ++m_running;
        return Turn(this);
    }
    if (static_cast<int>(m_waiting.size()) >= m_maxWaiting)
        return std::nullopt;
    Waiter me;
    m_waiting.push_back(&me);
    const auto granted = [&] { return me.granted; };
    if (const auto deadline = RequestDeadline()) {
        // The predicate is checked once more at the time-out, so a turn granted at the last moment
        // is taken, not lost.
        if (!me.wake.wait_until(lock, *deadline, granted)) {
            m_waiting.remove(&me); // never granted: leave() grants under this lock
            return std::nullopt;
        }
    } else {
        me.wake.wait(lock, granted);
    }
    return Turn(this);
}

void TurnGate::leave()
{
    std::lock_guard lock(m_mutex);
    if (m_waiting.empty()) {
        --m_running;
        return;
    }
    Waiter *next = m_waiting.front();
    m_waiting.pop_front();
    next->granted = true; // the turn passes on: m_running stays
    // Notified under the lock: the Waiter lives on the stack of enter(), which cannot return and
    // destroy it until the lock is released.
    next->wake.notify_one();
}

} // namespace tamreen::backend
