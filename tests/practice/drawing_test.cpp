/*
 * Runs Drawing on seeded, fixed and clock-driven random sources, and judges it by exact sets of
 * values, by rough frequencies or by the last value of a range. FillDrawPool has to come before
 * DrawPool, which reads the pool by the numbers low to high, not from zero. Rounding is tested
 * apart, without a source.
 */
#include "practice/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace tamreen;

TEST(FillDrawPool, AlwaysAPermutationOfItsRange)
{
    SeededRandomSource source(7);
    Drawing draw(source);
    for (int round = 0; round < 300; ++round) {
        // Round 7 gives 2..9; rounds divisible by 30 give a range of one number.
        const int low = round % 5, high = low + round % 30;
        draw.FillDrawPool(low, high);
        std::multiset<int> seen;
        for (int i = low; i <= high; ++i)
            seen.insert(draw.DrawPool(i));
        std::multiset<int> expected;
        for (int i = low; i <= high; ++i)
            expected.insert(i);
        ASSERT_EQ(seen, expected) << low << ".." << high;
    }
    draw.FillDrawPool(5, 5);
    EXPECT_EQ(draw.DrawPool(5), 5);
}

TEST(FillDrawPool, LeavesTheQuestionCounterAlone)
{
    SeededRandomSource source(1);
    Drawing draw(source);
    draw.QuestionCounter = 42;
    draw.FillDrawPool(100, 9999);
    EXPECT_EQ(draw.QuestionCounter, 42);
    EXPECT_EQ(draw.poolLow(), 100);
    EXPECT_EQ(draw.poolHigh(), 9999);
}

TEST(FillDrawPool, DrawsPartnersFromTheWholeRangeEndsHalfAsOften)
{
    // With the range 0..2, the first step swaps element 0 with 0 a quarter of the
    // time, with 1 half of the time and with 2 a quarter of the time.
    SeededRandomSource source(3);
    Drawing draw(source);
    std::map<std::vector<int>, int> orders;
    const int rounds = 40000;
    for (int i = 0; i < rounds; ++i) {
        draw.FillDrawPool(0, 2);
        orders[{draw.DrawPool(0), draw.DrawPool(1), draw.DrawPool(2)}]++;
    }
    EXPECT_EQ(orders.size(), 6u);
    const auto [low, high] = std::minmax_element(orders.begin(), orders.end(),
                                                 [](auto &a, auto &b) { return a.second < b.second; });
    // A uniform shuffle would give each of the six orders about 40000 / 6 = 6667 times, a ratio
    // close to 1.
    EXPECT_GT(double(high->second) / low->second, 1.5); // not a uniform shuffle
}

TEST(RandomInt, StaysInsideItsRange)
{
    SeededRandomSource source(11);
    Drawing draw(source);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(draw.RandomInt(5, 2));
    // Equality asks for two things: nothing outside 2..6 was drawn, and both ends were reached.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6}));
}

// A source that always gives its largest value, 1 - 2^-53.
class TopRandomSource : public RandomSource {
public:
    double next() override { return std::nextafter(1.0, 0.0); }
    void reseed() override {}
};

TEST(RandomInt, TheLargestDrawGivesTheLastOfTheRange)
{
    TopRandomSource source;
    Drawing draw(source);
    // (4, 2) is the place-value draw of the green cell: unclamped it gives 6.
    const std::pair<int, int> cases[] = {{4, 2}, {3, 5}, {7, 2}, {9, 1}, {998, 1}, {1, 0}, {5, 2}};
    // With count 4 and first 2 the range is 2..5, so the top is 2 + 4 - 1 = 5.
    for (auto [count, first] : cases)
        EXPECT_EQ(draw.RandomInt(count, first), first + count - 1) << count << ", " << first;
}

namespace {
// A clock that does not move unless the test moves it.
struct StoppedClock : Clock {
    uint64_t nanosecondsOfDay() const override { return now; }
    uint64_t now = 43'200'000'000'000; // noon
};
} // namespace

TEST(ReseedRandom, TwoReseedsInOneTickDiffer)
{
    StoppedClock clock;
    ClockRandomSource source(clock);
    source.reseed();
    const double a = source.next();
    // The clock has not moved, so the time alone would repeat the seed; the source has to add
    // something that changes between reseeds.
    source.reseed();
    EXPECT_NE(source.next(), a);
}

TEST(ReseedRandom, StartsFromTheTimeOfDay)
{
    StoppedClock clock;
    ClockRandomSource one(clock), two(clock), later(clock);
    // Both sources are at their first reseed. Whatever sets repeated reseeds apart must belong to
    // each source, since a count shared between them would make these two differ.
    one.reseed();
    two.reseed();
    const double first = one.next();
    EXPECT_EQ(two.next(), first) << "the same time gives the same sequence";
    // The clock moves after the source was built, so the time has to be read at the reseed, not in
    // the constructor.
    clock.now += 1;
    later.reseed();
    EXPECT_NE(later.next(), first) << "a nanosecond later gives another";
}

TEST(Round, HalvesGoUp)
{
    struct Case { double x; int d; double out; };
    // Up means towards plus infinity, not away from zero: -2.5 gives -2, where std::round would
    // give -3. The double nearest to 1.005 lies just below it, so it is no half and goes down to
    // 1.
    const Case cases[] = {{2.5, 0, 3}, {-2.5, 0, -2}, {-2.6, 0, -3}, {1.25, 1, 1.3}, {1.005, 2, 1},
                          {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {0.45, 0, 0}, {9.96, 0, 10}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Round(c.x, c.d), c.out) << c.x << " " << c.d;
}
