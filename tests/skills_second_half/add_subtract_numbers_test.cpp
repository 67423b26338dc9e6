/*
 * Checks the exercise behind the sum and difference columns without any widgets: building it from
 * given numbers, judging typed entries and generating it from a random source. Fixed tables pin
 * down the texts and the choice of the box to focus. The seeded test then replays the draws on a
 * second source and recomputes the results in whole thousandths, so it doesn't lean on the
 * arithmetic it tests.
 */
#include "common/numbers.h"
#include "skills/second_half/add_subtract_numbers.h"
#include "skills/second_half/decimal_format.h"

#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// QString. The macros open that namespace when Qt is built inside one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tamreen;

namespace {

QStringList shownOf(const AddSubtractNumbersExercise &e) { return {e.shown.begin(), e.shown.end()}; }

// The numbers are in drawing order, while shown is in display order; the two differ when the third
// number is smaller than the fourth.
struct FixedDraw {
    double numbers[4];
    QStringList shown;
    const char *sum;
    const char *difference;
};

TEST(AddSubtractNumbers, ResultsAreExactToThreeDecimals)
{
    // Several rows have sums or differences that doubles don't hit exactly: 0.1 + 0.2 gives
    // 0.30000000000000004 and has to come out as 0.3. Whole results carry no decimals, as in
    // 123.456 + 876.544 = 1000.
    const FixedDraw draws[] = {
        {{512.347, 23.5, 898.598, 851.235}, {"512.347", "23.5", "898.598", "851.235"}, "535.847", "47.363"},
        {{10.001, 10, 10.001, 10}, {"10.001", "10", "10.001", "10"}, "20.001", "0.001"},
        // The smaller number drawn first moves down.
        {{10, 10, 10, 10.001}, {"10", "10", "10.001", "10"}, "20", "0.001"},
        {{0.1, 0.2, 500.5, 500.5}, {"0.1", "0.2", "500.5", "500.5"}, "0.3", "0"},
        {{1009.999, 1009.999, 1009.999, 10}, {"1009.999", "1009.999", "1009.999", "10"}, "2019.998", "999.999"},
        {{123.456, 876.544, 333.3, 333.301}, {"123.456", "876.544", "333.301", "333.3"}, "1000", "0.001"},
    };
    for (const FixedDraw &d : draws) {
        const AddSubtractNumbersExercise e =
            makeAddSubtractNumbers(d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3]);
        EXPECT_EQ(shownOf(e), d.shown);
        EXPECT_EQ(e.expected[0], QString::fromLatin1(d.sum)) << d.sum;
        EXPECT_EQ(e.expected[1], QString::fromLatin1(d.difference)) << d.difference;
    }
}

struct EntryCase {
    QStringList entries;
    Judgement judgement;
};

TEST(AddSubtractNumbers, FirstWrongBoxGetsTheFocus)
{
    const AddSubtractNumbersExercise e = makeAddSubtractNumbers(512.347, 23.5, 898.598, 851.235);
    // Entries are the sum, then the difference. A comma is not taken as a decimal point, and an
    // empty list counts as a wrong sum instead of being read past its end.
    const EntryCase cases[] = {
        {{"535.847", "47.363"}, Judgement::correct()},
        {{"535.8470", " 47.3630"}, Judgement::correct()},
        {{"535.84", "47.363"}, Judgement::wrong(0)},
        {{"535.847", "47.36"}, Judgement::wrong(1)},
        {{"1", "2"}, Judgement::wrong(0)},          // both wrong: the sum box first
        {{"535,847", "47.363"}, Judgement::wrong(0)},
        {{"1e999", "47.363"}, Judgement::wrong(0)}, // beyond a double: wrong, not a crash
        {{"535.847", "-1e999"}, Judgement::wrong(1)},
        {{}, Judgement::wrong(0)},
    };
    for (const EntryCase &c : cases)
        EXPECT_EQ(checkAddSubtractNumbers(e, c.entries), c.judgement) << c.entries.join(' ').toStdString();

    // Two equal numbers: the difference is 0, so an empty box is right.
    const AddSubtractNumbersExercise equal = makeAddSubtractNumbers(10, 20, 345.6, 345.6);
    // The empty entry counts as 0, which is right here only because 345.6 - 345.6 is 0.
    EXPECT_TRUE(checkAddSubtractNumbers(equal, {"30", ""}).isCorrect());
}

TEST(AddSubtractNumbers, GeneratedExercisesAcceptTheirOwnAnswer)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // Any value other than the starting one would do; the check after generating shows that
        // the generator leaves the counter alone.
        draw.QuestionCounter = 3;
        const AddSubtractNumbersExercise e = generateAddSubtractNumbers(draw);
        ASSERT_EQ(draw.QuestionCounter, 3);

        // Four numbers, each first after its own reseed, in the order sum, sum, upper, lower.
        SeededRandomSource twin(seed);
        double n[4];
        for (double &v : n) {
            twin.reseed();
            // A draw of 0 gives 10000 / 1000 = 10, and one just below 1 rounds to 1009.999, which
            // are the two limits asserted below.
            v = RoundThreeDecimals((twin.next() * 999999 + 10000) / 1000);
            ASSERT_GE(v, 10);
            ASSERT_LE(v, 1009.999);
        }
        ASSERT_EQ(e.shown[0], NumberText(n[0])) << seed;
        ASSERT_EQ(e.shown[1], NumberText(n[1])) << seed;
        // The generator puts the larger number on top, so the difference can't be negative.
        ASSERT_EQ(e.shown[2], NumberText(std::max(n[2], n[3]))) << seed;
        ASSERT_EQ(e.shown[3], NumberText(std::min(n[2], n[3]))) << seed;

        // The results, worked out in whole thousandths.
        long long t[4];
        for (int k = 0; k < 4; ++k)
            t[k] = std::llround(ParseNumber(e.shown[size_t(k)]) * 1000);
        // Adding whole numbers and dividing once avoids the small errors that adding or
        // subtracting decimal doubles leaves, such as 10.001 - 10 falling just short of 0.001.
        ASSERT_EQ(e.expected[0], NumberText((t[0] + t[1]) / 1000.0)) << seed;
        ASSERT_EQ(e.expected[1], NumberText((t[2] - t[3]) / 1000.0)) << seed;

        const QStringList right{e.expected[0], e.expected[1]};
        ASSERT_TRUE(checkAddSubtractNumbers(e, right).isCorrect()) << seed;
        // One thousandth is the smallest step an answer can be off by, and it must already count
        // as wrong.
        ASSERT_EQ(checkAddSubtractNumbers(e, {NumberText(ParseNumber(right[0]) + 0.001), right[1]}),
                  Judgement::wrong(0)) << seed;
        ASSERT_EQ(checkAddSubtractNumbers(e, {right[0], NumberText(ParseNumber(right[1]) - 0.001)}),
                  Judgement::wrong(1)) << seed;
    }
}

} // namespace
