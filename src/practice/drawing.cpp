/*
 * Supplies the random draws behind the exercises. Both sources run a 64-bit Mersenne Twister
 * seeded through splitmix64 and turn its output into a double the same way. Drawing works on
 * whichever source it was given: a fill reseeds it, then shuffles, and DrawPool reads the result,
 * so a fill must come before a read.
 */
#include "practice/drawing.h"

#include "common/numbers.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace tamreen {
namespace {

uint64_t splitmix64(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

double uniform(std::mt19937_64 &engine)
{
    // 53 random bits: never 1.0.
    return double(engine() >> 11) * 0x1.0p-53;
}

} // namespace

void ClockRandomSource::reseed()
{
    ++m_calls;
    m_engine.seed(splitmix64(m_clock.nanosecondsOfDay() ^ splitmix64(m_calls)));
}

double ClockRandomSource::next() { return uniform(m_engine); }

SeededRandomSource::SeededRandomSource(uint64_t seed) : m_seed(seed), m_engine(splitmix64(seed)) {}

void SeededRandomSource::reseed()
{
    ++m_calls;
    // The base seed stays fixed and only the counter moves, so the n-th reseed starts the same
    // sequence in every run with that seed.
    m_engine.seed(splitmix64(m_seed ^ splitmix64(m_calls)));
}

double SeededRandomSource::next() { return uniform(m_engine); }

int Drawing::RandomInt(int count, int first)
{
    // The largest draw, 1 - 2^-53, times count plus first can round up to first +
    // count (4 and 2 give 6): the clamp keeps every draw inside its range.
    const int drawn = int(std::floor(NextRandom() * count + first));
    return count > 0 ? std::clamp(drawn, first, first + count - 1) : drawn;
}

void Drawing::FillDrawPool(int low, int high)
{
    Q_ASSERT(low <= high);
    if (high < low)
        std::swap(low, high);
    m_low = low;
    m_pool.resize(high - low + 1);
    for (int i = low; i <= high; ++i)
        m_pool[i - low] = i;
    ReseedRandom();
    for (int i = low; i <= high; ++i) {
        const double x = NextRandom();
        // For 1 to 4, x * 3 + 1 runs from 1 to just under 4: a half-wide stretch rounds to 1 or to
        // 4, a full one to 2 or 3.
        const int j = int(RoundHalfEven(x * (high - low) + low, low, high));
        std::swap(m_pool[i - low], m_pool[j - low]);
    }
}

int Drawing::DrawPool(int index) const
{
    const int at = index - m_low;
    Q_ASSERT(at >= 0 && at < m_pool.size());
    if (at < 0 || at >= m_pool.size())
        return 0;
    return m_pool[at];
}

double Round(double x, int decimals)
{
    // With 0 decimals, -2.5 gives floor(-2.0), so -2 and not -3.
    const double p = std::pow(10.0, decimals);
    return std::floor(x * p + 0.5) / p;
}

} // namespace tamreen
