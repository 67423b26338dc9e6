/*
 * Checks the generator and the judge of the equivalent fractions exercise. Six different numbers
 * make three proper fractions: the first is the question of row one, the other two are extended by
 * a factor and shown with one number missing. The judge takes eight entries, three pairs for row
 * one and the two missing numbers, and goes through them in a fixed order that decides which fault
 * is reported. One scripted draw gives exact numbers, and runs over seeds check the general rules.
 */
#include "skills/first_half/equivalent_fractions.h"

#include "common/numbers.h"
#include "skills/first_half/equivalent_fractions_texts.h"
#include "fraction_test_random.h"
#include "practice/texts.h"

#include <gtest/gtest.h>

#include <set>

using namespace tamreen;
using namespace tamreen::testing;

namespace {

const QString kRepeats = equivalent_fractions_texts::kRepeatsQuestion.toString();
const QString kAlike = equivalent_fractions_texts::kAnswersAlike.toString();
const QString kZero = QString::fromUtf8(texts::kZeroDenominator);

} // namespace

TEST(EquivalentFractions, FixedDrawShowsTheNumbersAndExpectsTheMissingOnes)
{
    // Pool 1..10 with every partner at index 1: positions 1..6 hold 10, 1, 2, 3, 4, 5.
    // Then m = 6 and p = 4.
    QList<double> script(10, 0.0);
    // Each factor is one of five numbers starting at 2, so from 2 to 6.
    script << drawing(6, 5, 2) << drawing(4, 5, 2);
    ScriptedRandomSource source(script);
    Drawing draw(source);
    const EquivalentFractionsExercise e = generateEquivalentFractions(draw);

    EXPECT_EQ(e.drawn, (std::array<int, 6>{1, 10, 2, 3, 4, 5})) << "10/1 is made proper";
    EXPECT_EQ(e.rowTwoFactor, 6);
    EXPECT_EQ(e.rowThreeFactor, 4);
    // The slots are not in reading order. 1/10 is the question and 2/3 the full fraction of row
    // two. Then come 16/20, which is 4/5 times 4, the denominator 18 = 3*6 of row two and the
    // numerator 4 of row three.
    EXPECT_EQ(e.shown, (std::array<int, 8>{1, 10, 2, 3, 16, 20, 18, 4}));
    // Row two is 2/3 = n/18, so n = 2*6 = 12. Row three is 4/d = 16/20, so d = 5.
    EXPECT_EQ(e.expected[6], QStringLiteral("12"));
    EXPECT_EQ(e.expected[7], QStringLiteral("5"));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(e.expected[i].isEmpty()) << i;
    EXPECT_EQ(draw.QuestionCounter, 1);
    EXPECT_EQ(source.reseeds, 4) << "its own, the pool's, and one before each factor";
}

TEST(EquivalentFractions, JudgesRowOneByValueThenRefusalsThenTheMissingNumbers)
{
    // 2/3 = ..., 2/5 = n/15 (n = 6), 3/d = 12/28 (d = 7).
    EquivalentFractionsExercise e;
    e.shown = {2, 3, 2, 5, 12, 28, 15, 3};
    e.expected[6] = QStringLiteral("6");
    e.expected[7] = QStringLiteral("7");

    struct Case {
        const char *name;
        QStringList rowOne;
        QString missingNumerator, missingDenominator;
        Judgement expected;
    };
    // Row one is first checked pair by pair for a zero denominator and the value, so 5/6 is
    // wrong(0) even with an empty denominator after it. Only then come repeats of the question,
    // and after them equal answers. The middle pair is named if it equals a neighbour, the last if
    // it equals only the first. The missing numbers come last and must match exactly: n/15 needs
    // 6, and 6.0 is the same number.
    const Case cases[] = {
        {"three equal fractions", {"8", "12", "4", "6", "6", "9"}, "6", "7", Judgement::correct()},
        {"any order", {"4", "6", "6", "9", "8", "12"}, "6", "7", Judgement::correct()},
        {"decimals pass the value test", {"1", "1.5", "4", "6", "6", "9"}, "6", "7", Judgement::correct()},
        {"wrong value", {"4", "6", "5", "9", "8", "12"}, "6", "7", Judgement::wrong(2)},
        {"repeats the question first", {"2", "3", "4", "6", "6", "9"}, "6", "7", Judgement::refused(kRepeats, 0)},
        {"repeats the question last", {"4", "6", "6", "9", "2", "3"}, "6", "7", Judgement::refused(kRepeats, 4)},
        {"value test before repeats", {"2", "3", "5", "9", "8", "12"}, "6", "7", Judgement::wrong(2)},
        {"first and middle alike", {"4", "6", "4", "6", "8", "12"}, "6", "7", Judgement::refused(kAlike, 2)},
        {"middle and last alike", {"4", "6", "8", "12", "8", "12"}, "6", "7", Judgement::refused(kAlike, 2)},
        {"all three alike", {"4", "6", "4", "6", "4", "6"}, "6", "7", Judgement::refused(kAlike, 2)},
        {"only first and last alike", {"4", "6", "8", "12", "4", "6"}, "6", "7", Judgement::refused(kAlike, 4)},
        {"row 1 empty", {}, "6", "7", Judgement::refused(kZero, 1)},
        {"zero denominator in the middle", {"4", "6", "6", "0", "8", "12"}, "6", "7", Judgement::refused(kZero, 3)},
        {"denominator 0.5", {"1", "0.5", "4", "6", "6", "9"}, "6", "7", Judgement::refused(kZero, 1)},
        {"negative terms", {"-4", "-6", "4", "6", "6", "9"}, "6", "7", Judgement::refused(kZero, 1)},
        {"wrong value before a later zero", {"5", "6", "4", "", "8", "12"}, "6", "7", Judgement::wrong(0)},
        {"numerator too large", {"1e999", "6", "4", "6", "6", "9"}, "6", "7", Judgement::wrong(0)},
        {"both too large", {"1e999", "1e999", "4", "6", "6", "9"}, "6", "7", Judgement::wrong(0)},
        {"denominator too large", {"4", "1e999", "4", "6", "6", "9"}, "6", "7", Judgement::wrong(0)},
        {"row 2 needs the exact number", {"8", "12", "4", "6", "6", "9"}, "12", "7", Judgement::wrong(6)},
        {"row 3 needs the exact number", {"8", "12", "4", "6", "6", "9"}, "6", "14", Judgement::wrong(7)},
        {"rows 2 and 3 empty", {"8", "12", "4", "6", "6", "9"}, "", "", Judgement::wrong(6)},
        {"row 2 accepts 6.0", {"8", "12", "4", "6", "6", "9"}, "6.0", "7", Judgement::correct()},
    };
    for (const Case &c : cases) {
        QStringList entries = c.rowOne;
        // Short rows are filled up to six entries, so that the two missing numbers always land at
        // indexes 6 and 7.
        while (entries.size() < 6)
            entries << QString();
        entries << c.missingNumerator << c.missingDenominator;
        EXPECT_EQ(checkEquivalentFractions(e, entries), c.expected) << c.name;
    }
}

TEST(EquivalentFractions, GeneratedAnswersAreJudgedCorrectAndAChangedEntryIsNot)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const EquivalentFractionsExercise e = generateEquivalentFractions(draw);
        const int a0 = e.shown[0], a1 = e.shown[1];
        QStringList entries;
        // Starts at 2 because a factor of 1 would repeat the question. Three different factors
        // also keep the answers from being alike.
        for (int k = 2; k <= 4; ++k)
            entries << QString::number(k * a0) << QString::number(k * a1);
        entries << e.expected[6] << e.expected[7];
        ASSERT_TRUE(checkEquivalentFractions(e, entries).isCorrect()) << seed;

        // Judges a changed copy, so each check below differs from the correct answer in one entry
        // only.
        auto changed = [&](int i, const QString &text) {
            QStringList copy = entries;
            copy[i] = text;
            return checkEquivalentFractions(e, copy);
        };
        EXPECT_EQ(changed(2, QString::number(3 * a0 + 1)), Judgement::wrong(2)) << seed;
        EXPECT_EQ(changed(6, QString::number(ParseNumber(e.expected[6]) + 1)), Judgement::wrong(6)) << seed;
        // The expected denominator is greater than its numerator and so at least 2. One less is
        // still at least 1, a usable but wrong number.
        EXPECT_EQ(changed(7, QString::number(ParseNumber(e.expected[7]) - 1)), Judgement::wrong(7)) << seed;
        EXPECT_EQ(changed(5, QStringLiteral("0")), Judgement::refused(kZero, 5)) << seed;
        QStringList repeated = entries;
        // Puts the question itself in the middle pair. Its value is right, so the judge gets past
        // the value test and refuses it as a repeat.
        repeated[2] = QString::number(a0);
        repeated[3] = QString::number(a1);
        EXPECT_EQ(checkEquivalentFractions(e, repeated), Judgement::refused(kRepeats, 2)) << seed;
    }
}

TEST(EquivalentFractions, DrawsSixDifferentNumbersAsProperFractions)
{
    std::set<int> factors;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const EquivalentFractionsExercise e = generateEquivalentFractions(draw);
        const auto &a = e.drawn;
        ASSERT_EQ(std::set<int>(a.begin(), a.end()).size(), 6u) << seed;
        // Steps from pair to pair. With a[k] below a[k + 1], these two limits keep both numbers
        // between 1 and 10.
        for (int k = 0; k < 6; k += 2) {
            ASSERT_TRUE(a[k] >= 1 && a[k + 1] <= 10) << seed;
            ASSERT_LT(a[k], a[k + 1]) << seed;
        }
        const int m = e.rowTwoFactor, p = e.rowThreeFactor;
        ASSERT_TRUE(m >= 2 && m <= 6 && p >= 2 && p <= 6) << seed;
        factors.insert(m);
        factors.insert(p);
        // Row 2: n / (a3 m) = a2 / a3; row 3: a4 / d = (a4 p) / (a5 p).
        EXPECT_EQ(e.shown[6], a[3] * m);
        // Multiplied out instead of divided, so both sides are whole numbers and can be compared
        // exactly. With the numbers of the fixed draw, 12*3 = 2*18.
        EXPECT_EQ(ParseNumber(e.expected[6]) * a[3], double(a[2]) * e.shown[6]);
        EXPECT_EQ(e.shown[7], a[4]);
        EXPECT_EQ(e.shown[4] * ParseNumber(e.expected[7]), double(e.shown[7]) * e.shown[5]);
        EXPECT_EQ(draw.QuestionCounter, 1);
    }
    // Both factors go into one set, which must end up holding all of 2, 3, 4, 5 and 6.
    EXPECT_EQ(factors.size(), 5u);
}
