/*
 * Checks the arithmetic, the judging and the drawing of the fraction exercise without a panel.
 * Seven numbers ap[0] to ap[6] form ap[0]/ap[1] × ap[2] and ap[3]/ap[4] × ap[5]/ap[6], and the
 * four expected entries are the two products, numerator before denominator. The generator tests
 * run over many fixed seeds and feed the expected entries back into checkMultiplyFractions(), so
 * drawing and judging are held to the same rules.
 */
#include "skills/second_half/multiply_fractions.h"

#include "exercise_terms.h"
#include "fraction_test_support.h"
#include "practice/drawing.h"

#include <QSet>
#include <gtest/gtest.h>
#include <numeric>

namespace tamreen {
namespace {

using testing::drawFor;
using testing::entriesOf;
using testing::labelTerms;
using testing::multiplyFractionsFromLabels;

TEST(MultiplyFractions, ExpectsTheTermsAsMultipliedNotReduced)
{
    struct Case {
        std::array<int, 7> ap;
        QStringList expected;
    };
    // In the second row 15 × 20 = 300 stands over the unchanged 4, and 19 × 20 = 380 over 2 × 18 =
    // 36. Neither fraction is reduced.
    const Case cases[] = {
        // 3/4 × 2 and 3/5 × 7/9
        {{3, 4, 2, 3, 5, 7, 9}, {"6", "4", "21", "45"}},
        // improper fractions, products up to 20 × 20
        {{15, 4, 20, 19, 2, 20, 18}, {"300", "4", "380", "36"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(entriesOf(multiplyFractionsFromLabels(c.ap).expected), c.expected);
}

TEST(MultiplyFractions, JudgesEveryTermInOrder)
{
    // 3/4 × 2 = 6/4 and 3/5 × 7/9 = 21/45
    const auto e = makeMultiplyFractions({3, 4}, 2, {3, 5}, {7, 9});
    struct Case {
        QStringList entries;
        Judgement judgement;
    };
    // An entry counts by the number at its start, so "6abc" reads 6 and "2.1e1" reads 21. An empty
    // entry reads as 0, which never matches here because the expected terms are all above zero.
    // The index in wrong() is the first box that fails.
    const Case cases[] = {
        {{"6", "4", "21", "45"}, Judgement::correct()},
        {{"6.0", " 4", "21 ", "4 5"}, Judgement::correct()}, // blanks are skipped wherever they stand
        {{"6abc", "+4", "2.1e1", "45"}, Judgement::correct()},
        {{"3", "2", "21", "45"}, Judgement::wrong(0)},    // 3/2 has the value of 6/4, not its terms
        {{"6", "4", "7", "15"}, Judgement::wrong(2)},     // likewise 7/15
        {{"6", "5", "22", "46"}, Judgement::wrong(1)},    // the first wrong box takes the focus
        {{"6", "4", "21", ""}, Judgement::wrong(3)},
        {{"", "", "", ""}, Judgement::wrong(0)},
        {{"6", "4", "21", "٤٥"}, Judgement::wrong(3)},    // Arabic-Indic digits read as 0
        {{"1e999", "4", "21", "45"}, Judgement::wrong(0)}, // too large for a double
        {{"6", "4", "21", "-1e999"}, Judgement::wrong(3)},
        {{"6", "4"}, Judgement::wrong(2)},                 // missing entries read as empty
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkMultiplyFractions(e, c.entries), c.judgement) << c.entries.join('|').toStdString();
}

TEST(MultiplyFractions, GeneratorTakesTheFirstSevenOfThePool)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // A leftover counter that the generator must not start from: it has to end at 7 whatever
        // stood there before.
        draw.QuestionCounter = 55;
        const auto e = generateMultiplyFractions(draw);
        const auto a = labelTerms(e);

        ASSERT_EQ(draw.poolLow(), 2);
        ASSERT_EQ(draw.poolHigh(), 20);
        EXPECT_EQ(draw.QuestionCounter, 7);
        // Pool positions are counted from the pool's low bound, so the first seven entries are
        // DrawPool(2) to DrawPool(8).
        for (int k = 0; k < 7; ++k)
            ASSERT_EQ(a[k], draw.DrawPool(2 + k)) << "seed " << seed;

        ASSERT_EQ(checkMultiplyFractions(e, entriesOf(e.expected)), Judgement::correct()) << "seed " << seed;
        // Raises one entry at a time by 1 and leaves the other three right, so the verdict must
        // name exactly that box.
        for (int i = 0; i < 4; ++i) {
            QStringList changed = entriesOf(e.expected);
            changed[i] = QString::number(changed[i].toInt() + 1);
            EXPECT_EQ(checkMultiplyFractions(e, changed), Judgement::wrong(i)) << "seed " << seed;
        }
        // The reduced product is never accepted.
        const int common = std::gcd(a[0] * a[2], a[1]);
        // For 3/4 × 2 the product is 6/4 and the common divisor 2, giving 3/2. With a divisor of 1
        // the reduced form is the expected answer itself, so there is nothing to reject. Above 1
        // the numerator always changes, hence wrong(0).
        if (common > 1) {
            QStringList reduced = entriesOf(e.expected);
            reduced[0] = QString::number(a[0] * a[2] / common);
            reduced[1] = QString::number(a[1] / common);
            EXPECT_EQ(checkMultiplyFractions(e, reduced), Judgement::wrong(0)) << "seed " << seed;
        }
    }
}

TEST(MultiplyFractions, SevenDifferentNumbersFromTwoToTwenty)
{
    // One set for each label position. From 2 to 20 there are 19 numbers, and 2000 seeds give each
    // of them about 105 chances to turn up in a given place.
    QSet<int> seenAt[7];
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const auto a = labelTerms(generateMultiplyFractions(draw));
        // A set drops duplicates, so a size of 7 proves that no number was drawn twice.
        const QSet<int> numbers(a.begin(), a.end());
        ASSERT_EQ(numbers.size(), 7) << "seed " << seed;
        for (int k = 0; k < 7; ++k) {
            ASSERT_GE(a[k], 2);
            ASSERT_LE(a[k], 20);
            seenAt[k].insert(a[k]);
        }
    }
    // Every number can stand in every place: no order between the seven.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(seenAt[k].size(), 19) << "label " << k;
}

} // namespace
} // namespace tamreen
