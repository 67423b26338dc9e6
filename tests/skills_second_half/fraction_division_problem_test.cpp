/*
 * Checks the exercise behind the division panel without any widget. Exercises are built from five
 * word indices and a piece count, or drawn from seeded sources, and string entries are then passed
 * to the checker. The entries are numerator, denominator and count, in that order. The first two
 * are judged together as one value and the count on its own afterwards.
 */
#include "skills/second_half/fraction_division_problem.h"

#include "fraction_test_support.h"
#include "practice/drawing.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tamreen {
namespace {

using testing::refusedAt;

// Captions of the fraction-of-a-fraction exercise, as the students have always read them.
constexpr char kHalfOfTheQuarter[] = "نصف الربع";
constexpr char kTwoThirdsOfTheTwoQuarters[] = "ثلثين الربعين";
constexpr char kFourFifthsOfTheFiveSevenths[] = "اربعة اخماس الخمسة اسباع";
// Word 4 is two quarters and keeps that name, although its value is a half. Captions name the
// fraction as drawn, not as reduced.
constexpr char kHalfOfTheTwoQuarters[] = "نصف الربعين";

TEST(FractionDivisionProblem, NamesTwoFractionsAndExpectsTheirProduct)
{
    struct Case {
        int first;
        int second;
        const char *caption;
        QString expected;
        QList<QStringList> accepted; // numerator, denominator
    };
    const Case cases[] = {
        {0, 3, kHalfOfTheQuarter, "0.125", {{"1", "8"}, {"2", "16"}}},
        {2, 4, kTwoThirdsOfTheTwoQuarters, "0.333333333333333", {{"1", "3"}, {"4", "12"}, {"2", "6"}}},
        {9, 19, kFourFifthsOfTheFiveSevenths, "0.571428571428571", {{"4", "7"}, {"20", "35"}}},
        {0, 4, kHalfOfTheTwoQuarters, "0.25", {{"1", "4"}, {"2", "8"}}},
    };
    for (const Case &c : cases) {
        // The last three indices and the 12 pieces stay the same for all cases, so just the first
        // two words can change the caption and the expected product.
        const auto e = makeFractionDivisionProblem({c.first, c.second, 2, 7, 8}, 12);
        EXPECT_EQ(e.namedProduct, QString::fromUtf8(c.caption));
        EXPECT_EQ(e.expected[0], c.expected);
        // The denominator has no expected text because no single one is right: 1/3, 4/12 and 2/6
        // are the same answer. The whole value is expected in entry 0, written with up to 15
        // significant digits.
        EXPECT_EQ(e.expected[1], QString());
        for (const QStringList &answer : c.accepted)
            EXPECT_TRUE(checkFractionDivisionProblem(e, answer + QStringList{"12"}).isCorrect())
                << c.first << " " << c.second << ": " << answer.join('/').toStdString();
    }
}

TEST(FractionDivisionProblem, TheBoardIsThePieceTimesTheCountDoubled)
{
    // A piece of 2/3 m (index 2) and 12 pieces: a board of 48/6 m.
    const auto e = makeFractionDivisionProblem({0, 3, 2, 5, 6}, 12);
    EXPECT_EQ(e.piece.numerator, 2);
    EXPECT_EQ(e.piece.denominator, 3);
    // 12 pieces of 2/3 make 24/3, and doubling top and bottom gives 48/6. The value is still 8 m,
    // but the denominator no longer matches that of the piece.
    EXPECT_EQ(e.board.numerator, 48);
    EXPECT_EQ(e.board.denominator, 6);
    EXPECT_EQ(e.expected[2], "12");
}

TEST(FractionDivisionProblem, JudgesTheFractionThenTheCount)
{
    const auto e = makeFractionDivisionProblem({0, 3, 2, 5, 6}, 12); // 1/8, 12 pieces
    struct Case {
        QStringList entries;
        Judgement judgement;
    };
    // A denominator that is empty, zero, negative or below 1 is refused before the numerator is
    // looked at, so three empty boxes give a refusal at 1 and not a wrong answer at 0. An empty
    // numerator or count is simply wrong. Decimals are accepted: 0.5/4 is 1/8.
    const Case cases[] = {
        {{"1", "8", "12"}, Judgement::correct()},
        {{"0.5", "4", "12.0"}, Judgement::correct()},
        {{"1", "8", "11"}, Judgement::wrong(2)},
        {{"1", "8", ""}, Judgement::wrong(2)},
        {{"1", "4", "11"}, Judgement::wrong(0)}, // the upper answer is judged first
        {{"", "8", "12"}, Judgement::wrong(0)},
        {{"1", "", "12"}, refusedAt(1)},          // no division by an empty denominator
        {{"0", "0", "12"}, refusedAt(1)},
        {{"1", "0.5", "12"}, refusedAt(1)},
        {{"1", "-8", "12"}, refusedAt(1)},
        {{"", "", ""}, refusedAt(1)},
        {{"1e999", "8", "12"}, Judgement::wrong(0)}, // too large for a double
        {{"1", "1e999", "12"}, Judgement::wrong(0)},
        {{"1", "8", "1e999"}, Judgement::wrong(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkFractionDivisionProblem(e, c.entries), c.judgement) << c.entries.join('|').toStdString();
}

TEST(FractionDivisionProblem, GeneratedExercisesAcceptTheirOwnAnswers)
{
    // Collects the distinct piece counts over all seeds, for the check of the full range after the
    // loop.
    QSet<int> counts;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // Starts away from 0 so that the reset done by the generator can be seen.
        draw.QuestionCounter = 7;
        const auto e = generateFractionDivisionProblem(draw);

        // The pool now holds the piece counts; the counter is back at 0.
        EXPECT_EQ(draw.QuestionCounter, 0);
        ASSERT_EQ(draw.poolLow(), 10);
        ASSERT_EQ(draw.poolHigh(), 20);
        EXPECT_EQ(e.pieces, draw.DrawPool(10));
        // A set drops duplicates, so a size of 5 means that all five words differ.
        ASSERT_EQ(QSet<int>(e.nameIndices.begin(), e.nameIndices.end()).size(), 5) << "seed " << seed;
        for (int x : e.nameIndices) {
            ASSERT_GE(x, 0);
            ASSERT_LE(x, 20);
        }
        ASSERT_GE(e.pieces, 10);
        ASSERT_LE(e.pieces, 20);
        counts.insert(e.pieces);
        // board ÷ piece = m, exactly
        EXPECT_EQ(e.board.numerator * e.piece.denominator, e.pieces * e.piece.numerator * e.board.denominator);

        const Fraction a = FractionOfWord(e.nameIndices[0]);
        const Fraction b = FractionOfWord(e.nameIndices[1]);
        const QString numerator = QString::number(a.numerator * b.numerator);
        const QString denominator = QString::number(a.denominator * b.denominator);
        const QString count = e.expected[2];
        // The product is entered unreduced, as multiplying tops and bottoms gives it.
        ASSERT_EQ(checkFractionDivisionProblem(e, {numerator, denominator, count}), Judgement::correct())
            << "seed " << seed;
        // The expected text over 1 must also pass, even where it is rounded: 0.333333333333333
        // stands for 1/3.
        ASSERT_EQ(checkFractionDivisionProblem(e, {e.expected[0], "1", count}), Judgement::correct());
        // This appends a digit and does not add one: a numerator of 4 becomes 41.
        EXPECT_EQ(checkFractionDivisionProblem(e, {numerator + "1", denominator, count}), Judgement::wrong(0));
        EXPECT_EQ(checkFractionDivisionProblem(e, {numerator, "0", count}), refusedAt(1));
        EXPECT_EQ(checkFractionDivisionProblem(e, {numerator, denominator, QString::number(e.pieces + 1)}),
                  Judgement::wrong(2));
    }
    // From 10 to 20 there are 11 counts, and each must have turned up at least once.
    EXPECT_EQ(counts.size(), 11);
}

} // namespace
} // namespace tamreen
