#pragma once

#include <cstdint>

namespace tamreen {

// The time of day, as the random source reseeds from it; tests stop it.
class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since midnight (UTC), 0 .. 86'399'999'999'999.
    virtual uint64_t nanosecondsOfDay() const = 0;
};

class SystemClock : public Clock {
public:
    uint64_t nanosecondsOfDay() const override;
};

// The machine's clock, for whoever is not handed another.
const Clock &systemClock();

} // namespace tamreen
