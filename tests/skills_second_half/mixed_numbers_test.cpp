/*
 * Checks how the multiplication and division exercise is drawn, solved and judged. Scripted draws
 * show how raw terms turn into proper fractions, fixed exercises give the expected values and
 * judgements, and seeded exercises are solved again from their terms to compare. Entries come in
 * pairs of numerator and denominator, the product first and the quotient second.
 */
#include "skills/second_half/mixed_numbers.h"

#include "exercise_terms.h"
#include "fraction_test_support.h"
#include "practice/drawing.h"
#include "skills/second_half/fraction_math.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using testing::drawsFor;
using testing::entriesOf;
using testing::labelTerms;
using testing::mixedNumbersFromLabels;
using testing::refusedAt;
using testing::ScriptedRandomSource;

// 2 2/3 × 3 3/4 = 10 and 4 3/4 ÷ 2 2/5 = 95/48.
MixedNumbersExercise sample() { return makeMixedNumbers({2, 2, 3}, {3, 3, 4}, {4, 3, 4}, {2, 2, 5}); }

TEST(MixedNumbers, MakesEveryFractionProper)
{
    struct Case {
        int numerator, denominator, properNumerator, properDenominator;
    };
    // A larger numerator is swapped with the denominator, and an equal pair gets a denominator one
    // higher, so 8/8 becomes 8/9 and 6/3 becomes 3/6. Fractions that are already proper stay as
    // they are.
    const Case cases[] = {
        {8, 8, 8, 9}, {6, 3, 3, 6}, {3, 6, 3, 6}, {5, 5, 5, 6}, {7, 6, 6, 7}, {2, 8, 2, 8}, {8, 2, 2, 8},
    };
    for (const Case &c : cases) {
        // makeProper changes its arguments in place, so it works on copies and the case keeps its
        // original numbers for the failure message.
        int n = c.numerator, d = c.denominator;
        makeProper(n, d);
        EXPECT_EQ(n, c.properNumerator) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(d, c.properDenominator) << c.numerator << "/" << c.denominator;
    }
}

TEST(MixedNumbers, GeneratorDrawsTwelveTermsAndMakesTheFractionsProper)
{
    // 8 and 8 become 8/9, 6 over 3 becomes 3/6; whole parts are left as drawn.
    ScriptedRandomSource source(drawsFor({8, 8, 2, 6, 3, 8, 4, 4, 5, 7, 2, 3}, 7, 2));
    Drawing draw(source);
    draw.QuestionCounter = 42;
    const auto e = generateMixedNumbers(draw);
    // Every third term is a whole part and comes through unchanged. Of the others, 4/4 becomes 4/5
    // and 7/2 becomes 2/7.
    const std::array<int, 12> expected{8, 9, 2, 3, 6, 8, 4, 5, 5, 2, 7, 3};
    EXPECT_EQ(labelTerms(e), expected);
    // One draw for each term: improper fractions are repaired, not drawn again.
    EXPECT_EQ(source.draws, 12);
    EXPECT_GE(source.reseeds, 1);
    EXPECT_EQ(draw.QuestionCounter, 42);
    EXPECT_FALSE(draw.hasPool());
}

TEST(MixedNumbers, ExpectsTheExactProductAndQuotient)
{
    struct Case {
        std::array<int, 12> terms; // numerator, denominator, whole part of each
        QString product, quotient;
    };
    const Case cases[] = {
        // 2 2/3 × 3 3/4 = 10, 4 3/4 ÷ 2 2/5 = 95/48
        {{2, 3, 2, 3, 4, 3, 3, 4, 4, 2, 5, 2}, "10", "1.97916666666667"},
        // 2 2/3 × 7 6/7 = 440/21, 5 2/3 ÷ 2 3/4 = 68/33
        {{2, 3, 2, 6, 7, 7, 2, 3, 5, 3, 4, 2}, "20.952380952381", "2.06060606060606"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(entriesOf(mixedNumbersFromLabels(c.terms).expected), QStringList({c.product, "", c.quotient, ""}));
}

TEST(MixedNumbers, JudgesBothResultsByValue)
{
    const auto e = sample();
    // 2 2/3 × 7 6/7 = 440/21 and 5 2/3 ÷ 2 3/4 = 68/33, neither of which is a whole number.
    const auto other = makeMixedNumbers({2, 2, 3}, {7, 6, 7}, {5, 2, 3}, {2, 3, 4});
    struct Case {
        // Held by reference, so the exercises have to be declared before the table and outlive it.
        const MixedNumbersExercise &exercise;
        QStringList entries;
        Judgement judgement;
    };
    // The value decides, so 190/96 passes for 95/48, but 2/1 is too far from 68/33, about 2.06. A
    // denominator of 0.9 is refused although it is not zero. A wrong product is reported before
    // the empty denominator of the quotient.
    const Case cases[] = {
        {e, {"10", "1", "95", "48"}, Judgement::correct()},
        {e, {"40", "4", "190", "96"}, Judgement::correct()},
        {other, {"440", "21", "68", "33"}, Judgement::correct()},
        {other, {"440", "21", "2", "1"}, Judgement::wrong(2)},
        {e, {"10", "1", "95", ""}, refusedAt(3)},
        {e, {"10", "0.9", "95", "48"}, refusedAt(1)},
        {e, {"9", "1", "95", ""}, Judgement::wrong(0)},
        {e, {"10", "1", "1e999", "48"}, Judgement::wrong(2)},
        {e, {"10", "1", "95", "1e999"}, Judgement::wrong(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkMixedNumbers(c.exercise, c.entries), c.judgement) << c.entries.join('|').toStdString();
}

TEST(MixedNumbers, GeneratedExercisesAcceptTheirOwnAnswers)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const auto e = generateMixedNumbers(draw);
        const auto a = labelTerms(e);
        // Four groups of numerator, denominator and whole part. Whole parts stay within 2 to 8,
        // while a denominator can reach 9 when an equal pair is raised.
        for (int j = 0; j < 12; j += 3) {
            ASSERT_GE(a[j], 2);
            ASSERT_LT(a[j], a[j + 1]) << "seed " << seed;
            ASSERT_LE(a[j + 1], 9);
            ASSERT_GE(a[j + 2], 2);
            ASSERT_LE(a[j + 2], 8);
        }
        // As worked on paper: improper fractions, multiplied or inverted and multiplied.
        const int n0 = a[2] * a[1] + a[0], n1 = a[5] * a[4] + a[3];
        const int n2 = a[8] * a[7] + a[6], n3 = a[11] * a[10] + a[9];
        // The divisor is turned over, so its denominator moves to the top: 19/4 ÷ 12/5 = 19·5 /
        // (4·12) = 95/48.
        const QStringList paper = {QString::number(n0 * n1), QString::number(a[1] * a[4]),
                                   QString::number(n2 * a[10]), QString::number(a[7] * n3)};
        ASSERT_EQ(checkMixedNumbers(e, paper), Judgement::correct()) << "seed " << seed;
        // The expected decimals over 1 have to pass as well, even when rounded.
        ASSERT_EQ(checkMixedNumbers(e, {e.expected[0], "1", e.expected[2], "1"}), Judgement::correct());

        QStringList changed = paper;
        changed[0] = QString::number(n0 * n1 + 1);
        EXPECT_EQ(checkMixedNumbers(e, changed), Judgement::wrong(0));
        changed = paper;
        // The denominator is what changed, yet the focus goes to entry 2: a wrong value is
        // reported at the numerator of its pair.
        changed[3] = QString::number(a[7] * n3 + 1);
        EXPECT_EQ(checkMixedNumbers(e, changed), Judgement::wrong(2));
        changed = paper;
        // An empty denominator, by contrast, is refused at its own entry, 3.
        changed[3] = "";
        EXPECT_EQ(checkMixedNumbers(e, changed), refusedAt(3));
    }
}

} // namespace
} // namespace tamreen
