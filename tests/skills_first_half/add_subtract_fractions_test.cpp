/*
 * Checks the generator and the judge of an exercise with four fractions, stored as eight numbers
 * with each numerator before its denominator. The first two fractions are added and the last two
 * subtracted. The expected results are decimal texts in slots 0 and 2, while the student's four
 * entries are the numerator and denominator of each result, compared by value. Scripted drawings
 * pin down exact cases, and long runs over seeds check the rules that must hold for every
 * exercise.
 */
#include "skills/first_half/add_subtract_fractions.h"

#include "common/numbers.h"
#include "fraction_test_random.h"
#include "practice/texts.h"

#include <gtest/gtest.h>

#include <set>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

const QString kZero = QString::fromUtf8(texts::kZeroDenominator);

// Turns the wanted numbers into the random values that make the generator draw them. Each is one
// of seven numbers starting at 2, so it must lie between 2 and 8.
QList<double> drawingsOf(const QList<int> &numbers)
{
    QList<double> script;
    for (int n : numbers)
        script << drawing(n, 7, 2);
    return script;
}

// Fills only slots 0 and 2, as the generator does. Slots 1 and 3 stay empty.
AddSubtractFractionsExercise exerciseOf(std::array<int, 8> shown, const char *sum, const char *difference)
{
    AddSubtractFractionsExercise e;
    e.shown = shown;
    e.expected[0] = QString::fromLatin1(sum);
    e.expected[2] = QString::fromLatin1(difference);
    return e;
}

} // namespace

TEST(AddSubtractFractions, FixedDrawMakesEveryFractionProperAndTheDifferenceNotNegative)
{
    struct Case {
        const char *name;
        // The eight numbers in the order they are drawn, before equal, reversed or exchanged pairs
        // are put right. The shown array holds them afterwards.
        QList<int> drawn;
        std::array<int, 8> shown;
        const char *sum;
        const char *difference;
    };
    // The results carry 15 significant digits. In the first case 5/6 + 3/8 = 29/24 gives
    // 1.20833333333333, and 4/6 - 2/7 = 16/42 gives 0.380952380952381.
    const Case cases[] = {
        // 5/5 -> 5/6, 8/3 -> 3/8, 2/7 - 6/4 -> 2/7 - 4/6, negative so exchanged.
        {"equal, reversed, exchanged", {5, 5, 8, 3, 2, 7, 6, 4}, {5, 6, 3, 8, 4, 6, 2, 7}, "1.20833333333333",
         "0.380952380952381"},
        // 8/8 -> 8/9; 2/4 - 3/6 is 0 and stays in place.
        {"two eights, zero difference", {8, 8, 2, 3, 2, 4, 3, 6}, {8, 9, 2, 3, 2, 4, 3, 6}, "1.55555555555556", "0"},
        // 7/8 + 5/6 = 41/24, above 1.
        {"improper sum", {7, 8, 5, 6, 3, 4, 2, 3}, {7, 8, 5, 6, 3, 4, 2, 3}, "1.70833333333333",
         "0.0833333333333333"},
    };
    for (const Case &c : cases) {
        ScriptedRandomSource source(drawingsOf(c.drawn));
        Drawing draw(source);
        const AddSubtractFractionsExercise e = generateAddSubtractFractions(draw);
        EXPECT_EQ(e.shown, c.shown) << c.name;
        EXPECT_EQ(e.expected[0], QString::fromLatin1(c.sum)) << c.name;
        EXPECT_EQ(e.expected[2], QString::fromLatin1(c.difference)) << c.name;
        // The denominators have no expected text, because any fraction of the right value is
        // accepted.
        EXPECT_TRUE(e.expected[1].isEmpty() && e.expected[3].isEmpty()) << c.name;
        EXPECT_EQ(source.reseeds, 1) << c.name;
        // Exactly eight draws even for 5/5 or a negative difference: an unsuitable pair is
        // adjusted, not drawn again.
        EXPECT_EQ(source.draws, 8) << c.name;
    }
}

TEST(AddSubtractFractions, JudgesTheSumThenTheDifferenceByValue)
{
    // 2/4 + 2/6 = 5/6 and 5/6 - 3/4 = 1/12.
    const auto e = exerciseOf({2, 4, 2, 6, 5, 6, 3, 4}, "0.833333333333333", "0.0833333333333333");
    // 5/6 + 3/4 = 19/12 and 2/4 - 3/6 = 0.
    const auto improper = exerciseOf({5, 6, 3, 4, 2, 4, 3, 6}, "1.58333333333333", "0");

    struct Case {
        const char *name;
        const AddSubtractFractionsExercise &exercise;
        QStringList entries;
        // The number given to wrong and refused is the index of the entry at fault: 0 and 2 are
        // the numerators, 1 and 3 the denominators.
        Judgement expected;
    };
    // The sum is judged completely before the difference, so 5/7 gives wrong(0) although the last
    // box is empty. A negative denominator is refused even where the value fits, as in -5/-6. A
    // number too large for a double is wrong rather than refused, and this also holds for 0 over
    // 1e999 where 0 is expected. Entries missing from the list count as empty.
    const Case cases[] = {
        {"reduced", e, {"5", "6", "1", "12"}, Judgement::correct()},
        {"not reduced", e, {"10", "12", "2", "24"}, Judgement::correct()},
        {"wrong sum", e, {"4", "6", "1", "12"}, Judgement::wrong(0)},
        {"wrong difference", e, {"5", "6", "1", "13"}, Judgement::wrong(2)},
        {"empty sum denominator", e, {"5", "", "1", "12"}, Judgement::refused(kZero, 1)},
        {"sum denominator 0.5", e, {"5", "0.5", "1", "12"}, Judgement::refused(kZero, 1)},
        {"sum denominator negative", e, {"-5", "-6", "1", "12"}, Judgement::refused(kZero, 1)},
        {"empty difference denominator", e, {"5", "6", "1", ""}, Judgement::refused(kZero, 3)},
        {"a wrong sum is found before an empty denominator below", e, {"5", "7", "1", ""}, Judgement::wrong(0)},
        {"empty numerator is compared as 0", e, {"", "6", "1", "12"}, Judgement::wrong(0)},
        {"nothing typed", e, {}, Judgement::refused(kZero, 1)},
        {"numerator too large", e, {"1e999", "6", "1", "12"}, Judgement::wrong(0)},
        {"denominator too large", e, {"5", "1e999", "1", "12"}, Judgement::wrong(0)},
        {"improper result", improper, {"19", "12", "0", "5"}, Judgement::correct()},
        {"zero over one", improper, {"38", "24", "0", "1"}, Judgement::correct()},
        {"zero over zero", improper, {"19", "12", "0", "0"}, Judgement::refused(kZero, 3)},
        {"zero over a denominator too large", improper, {"19", "12", "0", "1e999"}, Judgement::wrong(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkAddSubtractFractions(c.exercise, c.entries), c.expected) << c.name;
}

TEST(AddSubtractFractions, GeneratedResultsAreJudgedCorrectAndAChangedEntryIsNot)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const AddSubtractFractionsExercise e = generateAddSubtractFractions(draw);
        const auto &ap = e.shown;
        // The results are left unreduced over the product of the denominators. For 5/6 + 3/8 this
        // gives 5*8 + 3*6 = 58 over 48, which the judge must accept as 29/24.
        const QStringList entries = {
            QString::number(ap[0] * ap[3] + ap[2] * ap[1]), QString::number(ap[1] * ap[3]),
            QString::number(ap[4] * ap[7] - ap[6] * ap[5]), QString::number(ap[5] * ap[7]),
        };
        ASSERT_TRUE(checkAddSubtractFractions(e, entries).isCorrect()) << seed;
        for (int i : {0, 2}) {
            QStringList changed = entries;
            // With denominators up to 9 this moves the result by as little as 1/81, and the judge
            // still has to notice it.
            changed[i] = QString::number(changed[i].toInt() + 1);
            EXPECT_EQ(checkAddSubtractFractions(e, changed), Judgement::wrong(i)) << seed;
            changed = entries;
            // Only one denominator is spoiled at a time. For i = 2 the sum is still right, so the
            // judge gets as far as the difference.
            changed[i + 1] = QStringLiteral("0");
            EXPECT_EQ(checkAddSubtractFractions(e, changed), Judgement::refused(kZero, i + 1)) << seed;
        }
    }
}

TEST(AddSubtractFractions, ProperFractionsAndNeverANegativeDifference)
{
    std::set<std::pair<int, int>> fractions;
    // These collect over all seeds and show that sums above 1 and differences of 0 do turn up, not
    // merely that they are allowed.
    bool sumAboveOne = false, zeroDifference = false;
    for (uint64_t seed = 1; seed <= 5000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const AddSubtractFractionsExercise e = generateAddSubtractFractions(draw);
        const auto &ap = e.shown;
        for (int p = 0; p < 4; ++p) {
            const int n = ap[2 * p], d = ap[2 * p + 1];
            // The denominator can reach 9 although no number above 8 is drawn, because two equal
            // numbers n/n become n/(n+1).
            ASSERT_TRUE(n >= 2 && n <= 8 && d >= 3 && d <= 9 && n < d) << seed << ": " << n << "/" << d;
            fractions.insert({n, d});
        }
        // Cross-multiplied in whole numbers, so no rounding can hide a slightly negative
        // difference. The denominators are positive, so the sign is that of the difference.
        ASSERT_GE(ap[4] * ap[7] - ap[6] * ap[5], 0) << seed;
        ASSERT_GE(ParseNumber(e.expected[2]), 0.0) << seed;
        sumAboveOne |= ParseNumber(e.expected[0]) > 1;
        zeroDifference |= e.expected[2] == QStringLiteral("0");
    }
    // Every proper n/d with 2 <= n < d <= 8 occurs, and 8/9, from two drawn 8s, is the
    // only ninth.
    EXPECT_TRUE(fractions.count({8, 9}));
    // Numerators 2 to 7 leave 6+5+4+3+2+1 = 21 proper fractions with a denominator up to 8. Other
    // equal pairs, such as 5/5 turned into 5/6, fall among these.
    EXPECT_EQ(fractions.size(), 21u + 1u);
    EXPECT_TRUE(sumAboveOne);
    EXPECT_TRUE(zeroDifference);
}
