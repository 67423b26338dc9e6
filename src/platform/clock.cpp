/*
 * Reads the realtime clock and reduces it to nanoseconds since UTC midnight, offered through one
 * shared instance built on first use.
 */
#include "platform/clock.h"

#include <ctime>

namespace tamreen {

uint64_t SystemClock::nanosecondsOfDay() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const uint64_t secondsOfDay = uint64_t(now.tv_sec) % 86400;
    return secondsOfDay * 1'000'000'000ULL + uint64_t(now.tv_nsec);
}

const Clock &systemClock()
{
    static const SystemClock clock;
    return clock;
}

} // namespace tamreen
