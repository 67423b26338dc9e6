/*
 * Checks the exercise of three divisions, fraction ÷ whole, whole ÷ fraction and fraction ÷
 * fraction, from its expected texts to its judging. Entries come in pairs, with numerators at even
 * and denominators at odd positions, so row r starts at entry 2r. Judging compares the value of a
 * pair, not its terms, and runs from the first row to the last, stopping at the first one it can't
 * accept. Fixed tables cover the order of judging; seeded runs cover the generator.
 */
#include "skills/second_half/divide_fractions.h"

#include "exercise_terms.h"
#include "fraction_test_support.h"
#include "practice/drawing.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tamreen {
namespace {

using testing::divideFractionsFromLabels;
using testing::entriesOf;
using testing::labelTerms;
using testing::refusedAt;

// 3/4 ÷ 5 = 3/20, 4 ÷ 2/3 = 6 and 2/3 ÷ 4/5 = 5/6.
DivideFractionsExercise sample() { return makeDivideFractions({3, 4}, 5, 4, {2, 3}, {2, 3}, {4, 5}); }

TEST(DivideFractions, ExpectsTheExactQuotientOnTheNumeratorBoxes)
{
    // The whole quotient stands on the numerator box as a decimal and the denominator box stays
    // empty, because many fractions have the same value.
    EXPECT_EQ(entriesOf(sample().expected), QStringList({"0.15", "", "6", "", "0.833333333333333", ""}));
    // 2/17 ÷ 19 = 2/323 (its nearest double, not its exact digits, gives the 15-digit
    // text), 19 ÷ 20/17 = 323/20, 2/19 ÷ 20/17 = 34/380
    EXPECT_EQ(entriesOf(makeDivideFractions({2, 17}, 19, 19, {20, 17}, {2, 19}, {20, 17}).expected),
              QStringList({"0.00619195046439629", "", "16.15", "", "0.0894736842105263", ""}));
}

TEST(DivideFractions, JudgesEachQuotientByValueRowByRow)
{
    const auto e = sample();
    struct Case {
        QStringList entries;
        Judgement judgement;
    };
    // Within a row the denominator is looked at before the value: six empty entries are refused at
    // 1, not judged wrong at 0. A denominator below 1 is refused even where the division would
    // work. With 1e999 in both boxes of a row there is no usable quotient, and the row is wrong.
    const Case cases[] = {
        {{"3", "20", "12", "2", "10", "12"}, Judgement::correct()},
        {{"6", "40", "6", "1", "5", "6"}, Judgement::correct()},
        {{"0.75", "5", "18", "3", "20", "24"}, Judgement::correct()},
        {{"3", "20", "6", "0", "5", "6"}, refusedAt(3)},     // 4 ÷ 2/3 as 6 over 0
        {{"3", "20", "6", "0.5", "5", "6"}, refusedAt(3)},   // not zero, but below 1
        {{"3", "20", "6", "-2", "5", "6"}, refusedAt(3)},
        {{"3", "20", "12", "", "5", "6"}, refusedAt(3)},     // row 1 right, row 2 empty
        {{"", "", "", "", "", ""}, refusedAt(1)},
        {{"4", "20", "12", "", "5", "6"}, Judgement::wrong(0)}, // a wrong row hides later denominators
        {{"3", "20", "12", "2", "10", "11"}, Judgement::wrong(4)},
        {{"3", "20", "12", "2", "", "6"}, Judgement::wrong(4)},
        {{"1e999", "20", "12", "2", "10", "12"}, Judgement::wrong(0)}, // too large for a double
        {{"3", "1e999", "12", "2", "10", "12"}, Judgement::wrong(0)},
        {{"1e999", "1e999", "12", "2", "10", "12"}, Judgement::wrong(0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkDivideFractions(e, c.entries), c.judgement) << c.entries.join('|').toStdString();
}

TEST(DivideFractions, AcceptsEveryFractionOfTheRightValue)
{
    struct Case {
        std::array<int, 3> first; // fraction ÷ whole
        QString numerator;
        QString denominator;
    };
    // Reduced and unreduced forms must both pass: 20/19 ÷ 18 = 20/342 = 10/171, and 2/17 ÷ 19 is
    // accepted as 2/323 and as 4/646.
    const Case cases[] = {
        {{2, 3, 7}, "2", "21"},   {{2, 3, 7}, "4", "42"},    {{2, 17, 19}, "2", "323"},
        {{2, 17, 19}, "4", "646"}, {{19, 2, 20}, "19", "40"}, {{20, 19, 18}, "10", "171"},
    };
    for (const Case &c : cases) {
        // Rows two and three stay those of the sample and get right answers, 6/1 and 5/6, so the
        // first row alone decides the verdict.
        const auto e = makeDivideFractions({c.first[0], c.first[1]}, c.first[2], 4, {2, 3}, {2, 3}, {4, 5});
        EXPECT_TRUE(checkDivideFractions(e, {c.numerator, c.denominator, "6", "1", "5", "6"}).isCorrect())
            << c.numerator.toStdString() << "/" << c.denominator.toStdString();
    }
}

TEST(DivideFractions, GeneratedExercisesAcceptTheirOwnAnswers)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const auto e = generateDivideFractions(draw);
        const auto a = labelTerms(e);
        EXPECT_EQ(draw.QuestionCounter, 10);
        // The terms must follow the pool from slot 2 to slot 11 in label order.
        for (int k = 0; k < 10; ++k)
            ASSERT_EQ(a[k], draw.DrawPool(2 + k)) << "seed " << seed;

        // Each quotient as multiplied out on paper, and as its expected value over 1.
        const QStringList paper = {QString::number(a[0]),         QString::number(a[1] * a[2]),
                                   QString::number(a[3] * a[5]),  QString::number(a[4]),
                                   QString::number(a[6] * a[9]),  QString::number(a[7] * a[8])};
        ASSERT_EQ(checkDivideFractions(e, paper), Judgement::correct()) << "seed " << seed;
        // An expected text has at most 15 digits, so 5/6 arrives as 0.833333333333333. Judging
        // must accept that rounding when it is typed over 1.
        const QStringList overOne = {e.expected[0], "1", e.expected[2], "1", e.expected[4], "1"};
        ASSERT_EQ(checkDivideFractions(e, overOne), Judgement::correct()) << "seed " << seed;

        for (int row = 0; row < 3; ++row) {
            QStringList changed = paper;
            // The rows above are still right, so judging reaches this one, and the focus belongs
            // on its numerator.
            changed[2 * row] = QString::number(changed[2 * row].toInt() + 1);
            EXPECT_EQ(checkDivideFractions(e, changed), Judgement::wrong(2 * row)) << "seed " << seed;
            changed = paper;
            // The numerator is right again, so the refusal can come only from the zero, at entries
            // 1, 3 and 5 in turn.
            changed[2 * row + 1] = "0";
            EXPECT_EQ(checkDivideFractions(e, changed), refusedAt(2 * row + 1)) << "seed " << seed;
        }
    }
}

TEST(DivideFractions, TenDifferentNumbersFromTwoToTwenty)
{
    QSet<int> seenAt[10];
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const auto a = labelTerms(generateDivideFractions(draw));
        // A set drops duplicates, so a size of 10 means that all ten numbers differ.
        ASSERT_EQ(QSet<int>(a.begin(), a.end()).size(), 10) << "seed " << seed;
        for (int k = 0; k < 10; ++k) {
            ASSERT_GE(a[k], 2);
            ASSERT_LE(a[k], 20);
            seenAt[k].insert(a[k]);
        }
    }
    // 2 to 20 are 19 numbers, and every label must have shown each of them. With 2000 seeds an
    // even draw gives about 105 of each per label, so a number that is missing points to a biased
    // draw.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(seenAt[k].size(), 19) << "label " << k;
}

} // namespace
} // namespace tamreen
