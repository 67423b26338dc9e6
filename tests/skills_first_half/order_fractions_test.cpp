/*
 * Checks the ordering exercise's generator and its checker on their own. The generator shows three
 * fractions and keeps their decimal values, smallest first, as the key; the checker compares the
 * typed pairs with that key from the first pair on. Fixed exercises pin down exact keys and
 * judgements, and seeded loops then confirm that generator and checker agree and that the drawn
 * numbers keep to their rules.
 */
#include "skills/first_half/order_fractions.h"

#include "common/numbers.h"
#include "skills/first_half/order_fractions_texts.h"
#include "fraction_test_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

const QString kWriteDenominator = order_fractions_texts::kWriteDenominator.toString();

} // namespace

TEST(OrderFractions, FixedDrawShowsPoolPositionsTwoToSevenAndExpectsThemAscending)
{
    // Pool 2..9 with every partner at index 2: positions 2..7 hold 9, 2, 3, 4, 5, 6.
    ScriptedRandomSource source({0.0});
    Drawing draw(source);
    // A value other than 6, so that reading 6 afterwards shows the generator sets the counter
    // instead of adding to it or leaving it alone.
    draw.QuestionCounter = 40;
    const OrderFractionsExercise e = generateOrderFractions(draw);

    EXPECT_EQ(e.shown, (std::array<int, 6>{9, 2, 3, 4, 5, 6}));
    // The shown fractions 9/2, 3/4 and 5/6 are 4.5, 0.75 and 0.8333. Sorted, they go to the
    // numerator places 0, 2 and 4.
    EXPECT_EQ(e.expected, (std::array<QString, 6>{"0.75", "", "0.833333333333333", "", "4.5", ""}));
    EXPECT_EQ(draw.QuestionCounter, 6);
    EXPECT_EQ(source.reseeds, 1) << "only the pool reseeds";
}

TEST(OrderFractions, JudgesPairByPairFromTheRight)
{
    // Shown 9/2, 3/5, 4/7: from right to left 4/7, 3/5, 9/2.
    OrderFractionsExercise e;
    e.shown = {9, 2, 3, 5, 4, 7};
    e.expected = {"0.571428571428571", "", "0.6", "", "4.5", ""};
    // The refusal names no entry, so it gives the panel no box to move the focus to.
    const Judgement refused = Judgement::refused(kWriteDenominator);

    struct Case {
        const char *name;
        QStringList entries;
        Judgement expected;
    };
    // Each pair is checked completely before the next, so the first faulty pair decides: 3/5 in
    // first place is wrong although a later denominator is empty. A denominator that is empty,
    // zero, negative or 0.5 is refused, even in -4/-7, whose quotient would match. A positive
    // number too large for a double is judged wrong, but a negative one is refused. Typing
    // 0.571428571428571 over 1 passes, although it is not the same double as 4/7.
    const Case cases[] = {
        {"ascending", {"4", "7", "3", "5", "9", "2"}, Judgement::correct()},
        {"other terms", {"8", "14", "6", "10", "18", "4"}, Judgement::correct()},
        {"fifteen digits agree", {"0.571428571428571", "1", "0.6", "1", "4.5", "1"}, Judgement::correct()},
        {"as shown is wrong", {"9", "2", "3", "5", "4", "7"}, Judgement::wrong(0)},
        {"middle and left exchanged", {"4", "7", "9", "2", "3", "5"}, Judgement::wrong(2)},
        {"last pair wrong", {"4", "7", "3", "5", "9", "3"}, Judgement::wrong(4)},
        {"empty first denominator", {"4", "", "3", "5", "9", "2"}, refused},
        {"all empty", {}, refused},
        {"denominator 0.5", {"4", "0.5", "3", "5", "9", "2"}, refused},
        {"negative denominator", {"-4", "-7", "3", "5", "9", "2"}, refused},
        {"empty denominator after two right pairs", {"4", "7", "3", "5", "9", "0"}, refused},
        {"a wrong pair is found before a later empty denominator", {"3", "5", "4", "", "9", "2"}, Judgement::wrong(0)},
        {"denominator too large", {"4", "1e999", "3", "5", "9", "2"}, Judgement::wrong(0)},
        {"numerator too large", {"1e999", "7", "3", "5", "9", "2"}, Judgement::wrong(0)},
        {"denominator too large, negative", {"4", "-1e999", "3", "5", "9", "2"}, refused},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkOrderFractions(e, c.entries), c.expected) << c.name;
}

TEST(OrderFractions, FractionsOfEqualValueFitEitherPlace)
{
    OrderFractionsExercise e;
    e.shown = {5, 7, 2, 4, 3, 6};
    e.expected = {"0.5", "", "0.5", "", "0.714285714285714", ""};
    // Only values are compared, so 2/4 and 3/6 may change places, and 1/2 given twice passes
    // although it was never shown. 5/7 in first place is still wrong, since 0.714 is not 0.5.
    EXPECT_TRUE(checkOrderFractions(e, {"3", "6", "2", "4", "5", "7"}).isCorrect());
    EXPECT_TRUE(checkOrderFractions(e, {"1", "2", "1", "2", "10", "14"}).isCorrect());
    EXPECT_EQ(checkOrderFractions(e, {"5", "7", "2", "4", "3", "6"}), Judgement::wrong(0));
}

TEST(OrderFractions, GeneratedOrderIsJudgedCorrectAndAChangedOneIsNot)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const OrderFractionsExercise e = generateOrderFractions(draw);
        struct Pair { int n, d; };
        std::array<Pair, 3> pairs{{{e.shown[0], e.shown[1]}, {e.shown[2], e.shown[3]}, {e.shown[4], e.shown[5]}}};
        // Sorted with exact integer products, so this order does not depend on the rounding behind
        // the decimal key. Fractions of equal value may stand either way round.
        std::stable_sort(pairs.begin(), pairs.end(), [](Pair a, Pair b) { return a.n * b.d < b.n * a.d; });
        QStringList entries;
        for (const Pair &p : pairs)
            entries << QString::number(p.n) << QString::number(p.d);
        ASSERT_TRUE(checkOrderFractions(e, entries).isCorrect()) << seed;

        QStringList reversed = {entries[4], entries[5], entries[2], entries[3], entries[0], entries[1]};
        // Six different numbers from 2 to 9 can form two equal fractions, such as 2/4 and 3/6, but
        // not three. The largest therefore differs from the smallest, and the reversed order fails
        // at the first pair for every seed.
        EXPECT_EQ(checkOrderFractions(e, reversed), Judgement::wrong(0)) << seed;
        QStringList noDenominator = entries;
        // The two pairs before it are right, so the check reaches the missing denominator.
        noDenominator[5] = QString();
        EXPECT_TRUE(checkOrderFractions(e, noDenominator).isRefused()) << seed;
    }
}

TEST(OrderFractions, SixDifferentNumbersAndExpectedValuesAscending)
{
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const OrderFractionsExercise e = generateOrderFractions(draw);
        ASSERT_EQ(std::set<int>(e.shown.begin(), e.shown.end()).size(), 6u) << seed;
        for (int k : e.shown)
            ASSERT_TRUE(k >= 2 && k <= 9) << seed;
        EXPECT_EQ(draw.QuestionCounter, 6);
        std::array<double, 3> values{};
        // Rebuilds the key from the shown pairs and compares it as text, since the exercise stores
        // NumberText results and not doubles.
        for (int j = 0; j < 3; ++j)
            values[j] = double(e.shown[2 * j]) / e.shown[2 * j + 1];
        std::sort(values.begin(), values.end());
        for (int j = 0; j < 3; ++j)
            ASSERT_EQ(e.expected[2 * j], NumberText(values[j])) << seed;
    }
}
