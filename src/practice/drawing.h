#pragma once

#include "platform/clock.h"
#include "practice/fractions.h" // the fraction names the generators draw from

#include <QString>
#include <QVector>
#include <cstdint>
#include <random>

namespace tamreen {

// The pseudo-random source the generators draw from. Production reseeds from the
// clock and shares one source between both practice windows; tests use a seeded or
// scripted source so a draw can be fixed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual double next() = 0; // uniform in [0, 1)
};

// Reseeds from the nanoseconds of the time of day mixed with a call counter, so two
// reseeds within one clock tick still start different sequences.
class ClockRandomSource : public RandomSource {
public:
    explicit ClockRandomSource(const Clock &clock = systemClock()) : m_clock(clock) {}
    void reseed() override;
    double next() override;

private:
    const Clock &m_clock;
    std::mt19937_64 m_engine{0x7461'6d72'6565'6e00ULL};
    uint64_t m_calls = 0;
};

// Deterministic: every reseed derives a new seed from the base seed and a counter.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint64_t seed);
    void reseed() override;
    double next() override;

private:
    uint64_t m_seed;
    uint64_t m_calls = 0;
    std::mt19937_64 m_engine;
};

// The drawing state one practice screen owns: its pool of shuffled numbers and the
// question counter, on top of the shared random source.
class Drawing {
public:
    explicit Drawing(RandomSource &source) : m_source(source) {}

    void ReseedRandom() { m_source.reseed(); }
    double NextRandom() { return m_source.next(); }
    // floor(NextRandom() * count + first): first .. first + count - 1.
    int RandomInt(int count, int first);

    // Rebuilds the pool as a shuffle of low..high. Each step swaps with a partner
    // drawn from the whole range (ends half as likely), as the exercises always did.
    void FillDrawPool(int low, int high);
    // Pool element at an index in low..high of the last fill.
    int DrawPool(int index) const;
    bool hasPool() const { return !m_pool.isEmpty(); }
    int poolLow() const { return m_low; }
    int poolHigh() const { return m_low + int(m_pool.size()) - 1; }

    int QuestionCounter = 0;

private:
    RandomSource &m_source;
    QVector<int> m_pool;
    int m_low = 0;
};

// floor(x * 10^d + 0.5) / 10^d in plain double arithmetic: halves go up.
double Round(double x, int decimals);

} // namespace tamreen
