#include "common/numbers.h"
#include "skills/second_half/rounding.h"

#include <gtest/gtest.h>
#include <QSet>
#include <cmath>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tamreen;

namespace {

struct RoundCase {
    double number;
    const char *whole;  // expected in Te1(0) when it is the first number
    const char *tenth;  // expected in Te1(1) when it is the second number
};

TEST(Rounding, ExpectedAnswersRoundHalfUp)
{
    const RoundCase cases[] = {
        {2.5, "3", "2.5"},
        {9.5, "10", "9.5"},
        {9.999, "10", "10"},
        {0.45, "0", "0.5"},
        {0.1, "0", "0.1"},
        {2.45, "2", "2.5"},
        {1.15, "1", "1.2"},
        {9.96, "10", "10"},
        {3.04, "3", "3"},
        {0.149, "0", "0.1"},
        {0.95, "1", "1"},
        {4.449, "4", "4.4"},
    };
    for (const RoundCase &c : cases) {
        const RoundingExercise e = makeRounding(c.number, c.number);
        EXPECT_EQ(e.shown[0], NumberText(c.number));
        EXPECT_EQ(e.expected[0], QString::fromLatin1(c.whole)) << c.number;
        EXPECT_EQ(e.expected[1], QString::fromLatin1(c.tenth)) << c.number;
    }
    EXPECT_EQ(makeRounding(2500 / 1000.0, 100 / 1000.0).shown[0], QStringLiteral("2.5"));
    EXPECT_EQ(makeRounding(2500 / 1000.0, 100 / 1000.0).shown[1], QStringLiteral("0.1"));
}

// For every number the exercise can draw, the double arithmetic of Round agrees with
// rounding the decimal value half up, worked out here in whole thousandths.
TEST(Rounding, EveryDrawableNumberRoundsLikeItsDecimalValue)
{
    for (int n = 100; n <= 9999; ++n) {
        const RoundingExercise e = makeRounding(n / 1000.0, n / 1000.0);
        const int whole = (n + 500) / 1000;
        const int tenths = (n + 50) / 100;
        ASSERT_EQ(e.expected[0], QString::number(whole)) << n;
        ASSERT_EQ(e.expected[1], NumberText(tenths / 10.0)) << n;
    }
}

struct EntryCase {
    double first;
    double second;
    QStringList entries;
    bool correct;
};

TEST(Rounding, JudgesBothBoxesWithoutMovingTheFocus)
{
    const EntryCase cases[] = {
        {2.5, 9.96, {"3", "10"}, true},
        {2.5, 9.96, {"3.0", "10.0"}, true},
        {2.5, 3.04, {"3", "3.0"}, true},
        {0.45, 0.149, {"", "0.1"}, true},     // an empty box reads 0
        {0.45, 0.149, {"0", ".1"}, true},
        {2.5, 9.96, {"2", "10"}, false},
        {2.5, 9.96, {"3", "9.9"}, false},
        {2.5, 9.96, {"2", "9.9"}, false},
        {2.5, 9.96, {"3", "1e999"}, false},   // beyond a double: wrong, not a crash
        {2.5, 9.96, {"2,5", "10"}, false},
        {0.45, 0.149, {}, false},
    };
    for (const EntryCase &c : cases) {
        const Judgement j = checkRounding(makeRounding(c.first, c.second), c.entries);
        if (c.correct)
            EXPECT_TRUE(j.isCorrect()) << c.entries.join(' ').toStdString();
        else
            EXPECT_EQ(j, Judgement::wrong()) << c.entries.join(' ').toStdString();
    }
}

TEST(Rounding, GeneratedExercisesAcceptTheirOwnAnswer)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const int counter = int(seed % 89);
        draw.QuestionCounter = counter;
        const RoundingExercise e = generateRounding(draw);

        // The counter is not reset: the first number comes from position counter, the
        // second, after the raise, from position counter + 1 of the second pool.
        ASSERT_EQ(draw.QuestionCounter, counter + 1) << seed;
        ASSERT_EQ(std::lround(e.toTenth * 1000), draw.DrawPool(100 + counter + 1)) << seed;
        SeededRandomSource twinSource(seed);
        Drawing first(twinSource);
        first.FillDrawPool(100, 9999);
        ASSERT_EQ(std::lround(e.toWhole * 1000), first.DrawPool(100 + counter)) << seed;
        for (double v : {e.toWhole, e.toTenth}) {
            ASSERT_GE(v, 0.1);
            ASSERT_LE(v, 9.999);
        }

        const QStringList right{e.expected[0], e.expected[1]};
        ASSERT_TRUE(checkRounding(e, right).isCorrect()) << seed;
        ASSERT_EQ(checkRounding(e, {NumberText(ParseNumber(right[0]) + 1), right[1]}), Judgement::wrong()) << seed;
        ASSERT_EQ(checkRounding(e, {right[0], NumberText(ParseNumber(right[1]) + 0.1)}), Judgement::wrong()) << seed;
        // The number itself, unrounded, is wrong wherever rounding changes it.
        if (NumberText(e.toTenth) != e.expected[1]) {
            ASSERT_TRUE(checkRounding(e, {right[0], e.shown[1]}).isWrong()) << seed;
        }
    }
}

// The screen sets the counter to 0 before drawing whenever it is above 88; with that
// rule the rounding exercise cycles its counter through 0..89 and never reads beyond
// position 189 of its pools.
TEST(Rounding, CounterCyclesThroughZeroToEightyNine)
{
    SeededRandomSource source(2024);
    Drawing draw(source);
    QSet<int> seen;
    QList<int> before;
    for (int exercise = 0; exercise < 3 * 89; ++exercise) {
        if (draw.QuestionCounter > 88)
            draw.QuestionCounter = 0;
        before << draw.QuestionCounter;
        seen.insert(draw.QuestionCounter);
        const RoundingExercise e = generateRounding(draw);
        seen.insert(draw.QuestionCounter);
        ASSERT_GE(draw.QuestionCounter, 1);
        ASSERT_LE(draw.QuestionCounter, 89);
        ASSERT_EQ(std::lround(e.toTenth * 1000), draw.DrawPool(100 + draw.QuestionCounter));
    }
    for (int c = 0; c <= 89; ++c)
        EXPECT_TRUE(seen.contains(c)) << c;
    EXPECT_EQ(seen.size(), 90);
    // One exercise per step, 0..88 before drawing, then round again.
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], i % 89) << i;

    // A counter left at 10 by another skill is simply continued.
    draw.QuestionCounter = 10;
    generateRounding(draw);
    EXPECT_EQ(draw.QuestionCounter, 11);
}

} // namespace
