/*
 * Checks the four mixed-number problems as plain data: a sum, a difference, a product and a
 * division by a whole number. Fixed and scripted numbers pin down the expected values, the order
 * of judging and the adjustment of the whole parts. Long runs over seeds then confirm that
 * generated exercises keep their ranges and accept answers worked out independently from their
 * terms.
 */
#include "skills/second_half/mixed_number_problems.h"

#include "common/numbers.h"
#include "exercise_terms.h"
#include "fraction_test_support.h"
#include "practice/drawing.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tamreen {
namespace {

using testing::drawFor;
using testing::drawsFor;
using testing::entriesOf;
using testing::labelTerms;
using testing::refusedAt;
using testing::ScriptedRandomSource;

// 2 2/4 + 3 2/3 = 37/6, 6 3/5 − 5 7/8 = 29/40, 2 2/3 × 3 3/4 = 10, 2 2/3 ÷ 4 = 2/3.
MixedNumberProblemsExercise sample()
{
    // Each triple is whole part, numerator, denominator, whereas labelTerms lists the whole part
    // last. The final 4 is the divisor of problem four.
    return makeMixedNumberProblems({2, 2, 4}, {3, 2, 3}, {6, 3, 5}, {5, 7, 8}, {2, 2, 3}, {3, 3, 4}, {2, 2, 3}, 4);
}

TEST(MixedNumberProblems, ExpectsTheExactResultOfEachProblem)
{
    // Each problem has its value in the numerator entry and nothing in the denominator entry,
    // because any equal fraction will do. 37/6 is rounded to 15 significant digits.
    EXPECT_EQ(entriesOf(sample().expected),
              QStringList({"6.16666666666667", "", "0.725", "", "10", "", "0.666666666666667", ""}));
    // 5 2/3 − 4 5/6 = 5/6
    const auto e =
        makeMixedNumberProblems({2, 2, 4}, {3, 2, 3}, {5, 2, 3}, {4, 5, 6}, {2, 2, 3}, {3, 3, 4}, {2, 2, 3}, 4);
    // Here the fraction taken away is the larger one, so the whole part has to lend: 17/3 − 29/6 =
    // 34/6 − 29/6 = 5/6.
    EXPECT_EQ(e.expected[2], NumberText(5.0 / 6));
    EXPECT_TRUE(checkMixedNumberProblems(e, {"37", "6", "10", "12", "10", "1", "2", "3"}).isCorrect());
}

TEST(MixedNumberProblems, JudgesTheProblemsInOrder)
{
    const auto e = sample();
    struct Case {
        QStringList entries;
        Judgement judgement;
    };
    // A bad denominator counts only once the problems before it are right. With 37/6 the empty
    // entry 3 is refused, while with 37/7 the first problem is wrong and entry 3 is never reached.
    // An overflowing denominator is not refused but makes its problem wrong, with the focus on the
    // numerator.
    const Case cases[] = {
        {{"37", "6", "29", "40", "10", "1", "2", "3"}, Judgement::correct()},
        {{"74", "12", "58", "80", "40", "4", "8", "12"}, Judgement::correct()},
        {{"37", "6", "29", "40", "11", "1", "2", "3"}, Judgement::wrong(4)},
        {{"37", "6", "29", "40", "10", "1", "3", "2"}, Judgement::wrong(6)},
        {{"37", "6", "29", "", "11", "1", "2", "3"}, refusedAt(3)},
        {{"37", "6", "29", "40", "10", "1", "2", "0.5"}, refusedAt(7)},
        {{"37", "7", "29", "", "11", "1", "2", "3"}, Judgement::wrong(0)},
        {{"", "", "", "", "", "", "", ""}, refusedAt(1)},
        {{"37", "6", "-1e999", "40", "10", "1", "2", "3"}, Judgement::wrong(2)}, // too large for a double
        {{"37", "6", "29", "40", "10", "1", "2", "1e999"}, Judgement::wrong(6)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkMixedNumberProblems(e, c.entries), c.judgement) << c.entries.join('|').toStdString();
}

TEST(MixedNumberProblems, TheFirstWeightAlwaysHasTheLargerWholePart)
{
    struct Case {
        int firstWhole, secondWhole, expectedFirst, expectedSecond;
    };
    // A smaller first whole part is swapped with the second, and an equal one is raised by 1. So 8
    // and 8 become 9 and 8, and a whole part can be 9 although no 9 was drawn.
    const Case cases[] = {{5, 5, 6, 5}, {4, 6, 6, 4}, {8, 8, 9, 8}, {7, 3, 7, 3}};
    for (const Case &c : cases) {
        // Terms 6..11 are 3/5 with whole part firstWhole, 7/8 with secondWhole.
        QList<double> values = drawsFor({2, 3, 2, 2, 3, 2, 3, 5, c.firstWhole, 7, 8, c.secondWhole, 2, 3, 2, 2, 3, 2,
                                         2, 3, 2},
                                        7, 2);
        // The number of pieces comes last, after the 21 terms, and has a range of its own.
        values << drawFor(10, 7, 4);
        ScriptedRandomSource source(values);
        Drawing draw(source);
        const auto e = generateMixedNumberProblems(draw);
        EXPECT_EQ(e.datesBought.whole, c.expectedFirst) << c.firstWhole << " " << c.secondWhole;
        EXPECT_EQ(e.datesGiven.whole, c.expectedSecond) << c.firstWhole << " " << c.secondWhole;
        EXPECT_EQ(e.pieces, 10);
        // 21 terms and one piece count. The total is the same in all four cases, so equal or
        // reversed whole parts are put right without drawing again.
        EXPECT_EQ(source.draws, 22);
    }
}

TEST(MixedNumberProblems, GeneratedExercisesAcceptTheirOwnAnswers)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // An arbitrary value that must survive, as this generator leaves the counter alone.
        draw.QuestionCounter = 9;
        const auto e = generateMixedNumberProblems(draw);
        const auto a = labelTerms(e);
        EXPECT_EQ(draw.QuestionCounter, 9);
        EXPECT_FALSE(draw.hasPool());
        // Steps through the seven fractions. Each must be proper, with its numerator at least 2
        // and its denominator at most 9.
        for (int j = 0; j < 21; j += 3) {
            ASSERT_GE(a[j], 2);
            ASSERT_LT(a[j], a[j + 1]) << "seed " << seed;
            ASSERT_LE(a[j + 1], 9);
        }

        // As worked on paper, with the improper fractions of the mixed numbers.
        auto top = [&](int j) { return a[j + 2] * a[j + 1] + a[j]; };
        const QStringList paper = {
            QString::number(top(0) * a[4] + top(3) * a[1]), QString::number(a[1] * a[4]),
            QString::number(top(6) * a[10] - top(9) * a[7]), QString::number(a[7] * a[10]),
            QString::number(top(12) * top(15)),              QString::number(a[13] * a[16]),
            QString::number(top(18)),                        QString::number(a[19] * a[21]),
        };
        ASSERT_EQ(checkMixedNumberProblems(e, paper), Judgement::correct()) << "seed " << seed;
        // The decimal results over 1 must pass too, although they may be rounded.
        QStringList overOne;
        for (int i = 0; i < 8; i += 2)
            overOne << e.expected[i] << "1";
        ASSERT_EQ(checkMixedNumberProblems(e, overOne), Judgement::correct()) << "seed " << seed;

        for (int row = 0; row < 4; ++row) {
            QStringList changed = paper;
            // One more in the denominator changes the value only because no result is zero, which
            // the larger whole part in problem two ensures. The other rows stay right, so the
            // blame falls on this row, at its numerator.
            changed[2 * row + 1] = QString::number(changed[2 * row + 1].toInt() + 1);
            EXPECT_EQ(checkMixedNumberProblems(e, changed), Judgement::wrong(2 * row)) << "seed " << seed;
        }
    }
}

TEST(MixedNumberProblems, ProblemTwoLeavesARemainderAndProblemFourFourToTenPieces)
{
    QSet<int> pieces;
    for (uint64_t seed = 1; seed <= 5000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const auto e = generateMixedNumberProblems(draw);
        // Whole parts that differ by at least 1 outweigh any two proper fractions, which keeps the
        // remainder above zero.
        ASSERT_GT(e.datesBought.whole, e.datesGiven.whole) << "seed " << seed;
        ASSERT_GT(ParseNumber(e.expected[2]), 0) << "seed " << seed;
        ASSERT_GE(e.pieces, 4);
        ASSERT_LE(e.pieces, 10);
        pieces.insert(e.pieces);
    }
    // Seven counts, 4 to 10, each seen at least once.
    EXPECT_EQ(pieces.size(), 7);
}

} // namespace
} // namespace tamreen
