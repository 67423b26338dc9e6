/*
 * Checks how the ordering exercise is built, judged and drawn, without a panel. makeOrderNumbers()
 * keeps four numbers in drawn order for the cells and sorts them for the answers, and
 * checkOrderNumbers() compares the entries with the sorted ones by value, box by box. The
 * generator test repeats the draws on a twin source with the same seed and works out the expected
 * result separately.
 */
#include "common/numbers.h"
#include "skills/second_half/decimal_format.h"
#include "skills/second_half/order_numbers.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <ostream>

// GoogleTest finds PrintTo() by argument-dependent lookup, so it must stand in the namespace of
// QString, which these macros open when Qt is built with one. With it, a failed comparison prints
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tamreen;

namespace {

QStringList entriesOf(const std::array<QString, 4> &texts) { return {texts.begin(), texts.end()}; }

TEST(OrderNumbers, CellsKeepTheDrawAndAnswersAreSorted)
{
    // The sort has to be by number: as text "10.05" would come before "3.5".
    const OrderNumbersExercise e = makeOrderNumbers({3.5, 0.25, 10.05, 7});
    EXPECT_EQ(entriesOf(e.shown), QStringList({"3.5", "0.25", "10.05", "7"}));
    EXPECT_EQ(entriesOf(e.expected), QStringList({"0.25", "3.5", "7", "10.05"}));

    // Already in order, in reverse, and with two equal numbers.
    EXPECT_EQ(entriesOf(makeOrderNumbers({1, 2, 3, 4}).expected), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(entriesOf(makeOrderNumbers({4, 3, 2, 1}).expected), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(entriesOf(makeOrderNumbers({2.5, 9.1, 2.5, 0.1}).expected),
              QStringList({"0.1", "2.5", "2.5", "9.1"}));
}

// Entries by box, and whether the whole answer counts as right. There is no box index, because a
// wrong answer here names no box.
struct EntryCase {
    QStringList entries;
    bool correct;
};

TEST(OrderNumbers, JudgesTheBoxesInOrderWithoutMovingTheFocus)
{
    const OrderNumbersExercise e = makeOrderNumbers({3.5, 0.25, 10.05, 7});
    const EntryCase cases[] = {
        {{"0.25", "3.5", "7", "10.05"}, true},
        {{".25", "3.50", "7.0", "10.050"}, true},
        {{"0.250", " 3.5", "7", "10.05 "}, true},
        {{"10.05", "7", "3.5", "0.25"}, false},  // typed left to right, largest at the right
        {{"3.5", "0.25", "10.05", "7"}, false},  // the order of drawing
        {{"0.25", "3.5", "7", "10.5"}, false},   // only the last box is wrong
        {{"0.25", "3.5", "7", ""}, false},
        {{"0.25", "3.5", "7", "1e999"}, false},  // beyond a double: wrong, not a crash
        {{}, false},
    };
    // Wrong cases are compared with the plain wrong() and not just tested with isWrong(), so that
    // the judgement names no box to focus.
    for (const EntryCase &c : cases) {
        const Judgement j = checkOrderNumbers(e, c.entries);
        if (c.correct)
            EXPECT_TRUE(j.isCorrect()) << c.entries.join(' ').toStdString();
        else
            EXPECT_EQ(j, Judgement::wrong()) << c.entries.join(' ').toStdString();
    }
}

TEST(OrderNumbers, EqualNumbersMayBeTypedInEitherOfTheirBoxes)
{
    const OrderNumbersExercise e = makeOrderNumbers({2.5, 9.1, 2.5, 0.1});
    // The two 2.5 belong in boxes 1 and 2. Spelling one of them 2.50 makes the entries differ as
    // text, and either arrangement must pass.
    EXPECT_TRUE(checkOrderNumbers(e, {"0.1", "2.5", "2.50", "9.1"}).isCorrect());
    EXPECT_TRUE(checkOrderNumbers(e, {"0.1", "2.50", "2.5", "9.1"}).isCorrect());
}

TEST(OrderNumbers, GeneratedExercisesAcceptTheirOwnAnswer)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        // This skill does not use the counter, so the value must come back untouched.
        draw.QuestionCounter = 42;
        const OrderNumbersExercise e = generateOrderNumbers(draw);
        ASSERT_EQ(draw.QuestionCounter, 42) << seed;

        // Each number comes first after its own reseed.
        SeededRandomSource twin(seed);
        for (size_t k = 0; k < 4; ++k) {
            twin.reseed();
            // A draw of 0 gives 0.1, and 0.25 gives 2.59975, which rounds to 2.6. Draws close to 1
            // can round up to 10.099, so that bound is included.
            const double raw = (twin.next() * 9999 + 100) / 1000;
            ASSERT_EQ(e.drawn[k], RoundThreeDecimals(raw)) << seed;
            ASSERT_GE(e.drawn[k], 0.1) << seed;
            ASSERT_LE(e.drawn[k], 10.099) << seed;
            // At most three decimals: a whole number of thousandths.
            const double thousandths = e.drawn[k] * 1000;
            // Most thousandths have no exact binary form, so the product may miss the whole number
            // by a tiny amount.
            ASSERT_NEAR(thousandths, std::round(thousandths), 1e-6) << seed;
            ASSERT_EQ(e.shown[k], NumberText(e.drawn[k])) << seed;
        }
        std::array<double, 4> sorted = e.drawn;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < 4; ++i)
            ASSERT_EQ(e.expected[i], NumberText(sorted[i])) << seed;

        QStringList entries = entriesOf(e.expected);
        ASSERT_TRUE(checkOrderNumbers(e, entries).isCorrect()) << seed;
        for (int i = 0; i < 4; ++i) {
            QStringList changed = entries;
            // 0.001 is the smallest step between two drawable numbers, so even the nearest
            // neighbour must be refused in each box.
            changed[i] = NumberText(ParseNumber(entries[i]) + 0.001);
            ASSERT_EQ(checkOrderNumbers(e, changed), Judgement::wrong()) << seed << " box " << i;
        }
        // Four equal numbers read the same in reverse and would still be right. Otherwise the
        // first box now holds the largest number, which differs from the smallest.
        if (sorted[0] != sorted[3]) {
            std::reverse(entries.begin(), entries.end());
            ASSERT_TRUE(checkOrderNumbers(e, entries).isWrong()) << seed;
        }
    }
}

} // namespace
