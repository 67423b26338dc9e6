/*
 * Checks how word-problem exercises are generated and judged, without any panel. A scripted draw
 * gives known numbers for a table of answers; 300 seeded draws then have their right answers
 * computed from what is shown. The eight shown numbers are four numerator and denominator pairs:
 * the first two fractions are added, and the fourth is subtracted from the third. Answers go in as
 * sum, then remainder, numerator first, and a judgement carries the index of the entry it
 * concerns.
 */
#include "skills/first_half/fraction_word_problems.h"

#include "common/numbers.h"
#include "fraction_test_random.h"
#include "practice/texts.h"

#include <gtest/gtest.h>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

const QString kZero = QString::fromUtf8(texts::kZeroDenominator);

// Scripts each number as the draw RandomInt(7, 2) would have to return, so the list has to stay
// within 2 to 8.
ScriptedRandomSource drawn(const QList<int> &numbers)
{
    QList<double> script;
    for (int n : numbers)
        script << drawing(n, 7, 2);
    return ScriptedRandomSource(script);
}

} // namespace

TEST(FractionWordProblems, AShorterStripTradesPlacesWithThePieceCut)
{
    // Shares 2/8 and 3/6; a strip of 2/7 with 3/4 cut from it shows as 3/4, then 2/7.
    ScriptedRandomSource source = drawn({2, 8, 3, 6, 2, 7, 3, 4});
    Drawing draw(source);
    const FractionWordProblemsExercise e = generateFractionWordProblems(draw);
    EXPECT_EQ(e.shown, (std::array<int, 8>{2, 8, 3, 6, 3, 4, 2, 7}));
    // 2/8 + 3/6 is 0.25 + 0.5, and 3/4 - 2/7 is (21 - 8)/28. The results stand at the numerators'
    // indices, 0 and 2.
    EXPECT_EQ(e.expected[0], QStringLiteral("0.75"));
    EXPECT_EQ(e.expected[2], QStringLiteral("0.464285714285714")) << "13/28";
    EXPECT_EQ(source.reseeds, 1);

    struct Case {
        const char *name;
        QStringList entries;
        Judgement expected;
    };
    // Values count, not terms: 18/24 is also 0.75. The pairs are judged in order, so 3/5 ends the
    // check at index 0 before the empty denominator at index 3 is reached. An empty denominator is
    // refused, while an empty numerator counts as 0 and an overflowing one is simply wrong.
    const Case cases[] = {
        {"3/4 and 13/28", {"3", "4", "13", "28"}, Judgement::correct()},
        {"6/8 and 26/56", {"6", "8", "26", "56"}, Judgement::correct()},
        {"18/24", {"18", "24", "13", "28"}, Judgement::correct()},
        {"the sum is judged first", {"3", "5", "", ""}, Judgement::wrong(0)},
        {"empty remainder denominator", {"3", "4", "13", ""}, Judgement::refused(kZero, 3)},
        {"empty sum denominator", {"3", "", "13", "28"}, Judgement::refused(kZero, 1)},
        {"empty remainder numerator reads 0", {"3", "4", "", "28"}, Judgement::wrong(2)},
        {"remainder too large", {"3", "4", "1e999", "28"}, Judgement::wrong(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkFractionWordProblems(e, c.entries), c.expected) << c.name;
}

TEST(FractionWordProblems, GeneratedResultsAreJudgedCorrectAndNeverNegative)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const FractionWordProblemsExercise e = generateFractionWordProblems(draw);
        const auto &ap = e.shown;
        for (int p = 0; p < 4; ++p)
            ASSERT_TRUE(ap[2 * p] >= 2 && ap[2 * p] < ap[2 * p + 1] && ap[2 * p + 1] <= 9) << seed;
        // The remainder's numerator over the product of both denominators: 3/4 and 2/7 give 3*7 -
        // 2*4 = 13, over 28.
        const int left = ap[4] * ap[7] - ap[6] * ap[5];
        ASSERT_GE(left, 0) << seed << ": the strip is never shorter than the piece";
        const QStringList entries = {QString::number(ap[0] * ap[3] + ap[2] * ap[1]), QString::number(ap[1] * ap[3]),
                                     QString::number(left), QString::number(ap[5] * ap[7])};
        ASSERT_TRUE(checkFractionWordProblems(e, entries).isCorrect()) << seed;
        QStringList changed = entries;
        // One more in the numerator shifts the value by at least 1/81, far beyond any rounding.
        changed[2] = QString::number(left + 1);
        EXPECT_EQ(checkFractionWordProblems(e, changed), Judgement::wrong(2)) << seed;
        changed = entries;
        // A denominator of 0.5 is not zero, yet it gets the same refusal as an empty one.
        changed[1] = QStringLiteral("0.5");
        EXPECT_EQ(checkFractionWordProblems(e, changed), Judgement::refused(kZero, 1)) << seed;
    }
}
