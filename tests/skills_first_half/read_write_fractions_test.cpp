/*
 * Tests the generator that picks three fraction names and the checker that compares six typed
 * entries with their numbers. Names are table indexes from 0 to 20; for the name at place k the
 * numerator is expected in entry 2k and the denominator in entry 2k + 1. A scripted source pins
 * one exact draw, a handmade exercise pins the judging rules, and seeded sweeps cover drawn
 * exercises.
 */
#include "skills/first_half/read_write_fractions.h"

#include "common/numbers.h"
#include "fraction_test_random.h"

#include <gtest/gtest.h>

#include <set>

using namespace tamreen;
using namespace tamreen::testing;

TEST(ReadWriteFractions, FixedDrawShowsThePoolsFirstThreeNames)
{
    // Every partner at the low end: step i swaps i with 0, so the pool starts 20, 0, 1.
    ScriptedRandomSource source({0.0});
    Drawing draw(source);
    // Starts away from 0 so that the reset checked below can be seen.
    draw.QuestionCounter = 55;
    const ReadWriteFractionsExercise e = generateReadWriteFractions(draw);

    // Position 0 holds 0, then 1, 2 and so on up to 20, and each value it gives up moves to the
    // position just swapped: 0 ends at position 1, 1 at position 2.
    EXPECT_EQ(e.wordIndex, (std::array<int, 3>{20, 0, 1}));
    EXPECT_EQ(e.words[0], QString::fromUtf8("ستة اسباع").leftJustified(40, QLatin1Char(' ')));
    EXPECT_EQ(e.words[1], QString::fromUtf8("نصف").leftJustified(40, QLatin1Char(' ')));
    EXPECT_EQ(e.words[2], QString::fromUtf8("ثلث").leftJustified(40, QLatin1Char(' ')));
    EXPECT_EQ(e.expected, (std::array<QString, 6>{"6", "7", "1", "2", "1", "3"}));
    EXPECT_EQ(draw.QuestionCounter, 0);
    EXPECT_EQ(source.reseeds, 2) << "its own reseed and the pool's";
    // As many draws as the table has names, though only three of them are shown.
    EXPECT_EQ(source.draws, 21);
}

TEST(ReadWriteFractions, JudgesEachBoxAgainstItsOwnNumber)
{
    ReadWriteFractionsExercise e;
    e.wordIndex = {4, 0, 20}; // two quarters, a half, six sevenths
    e.expected = {"2", "4", "1", "2", "6", "7"};

    struct Case {
        const char *name;
        QStringList entries;
        Judgement expected;
    };
    // Entries are compared as numbers, box by box, so 2/4 is not met by 1/2. The index in wrong()
    // is the first bad box: in the focus case boxes 1 and 4 are bad and 1 is reported. An empty
    // list is judged like six empty boxes.
    const Case cases[] = {
        {"all right", {"2", "4", "1", "2", "6", "7"}, Judgement::correct()},
        {"trailing space and letters ignored", {"2 ", "4abc", " 1", "2.0", "6e0", "7"}, Judgement::correct()},
        {"equal value in other terms is wrong", {"1", "2", "1", "2", "6", "7"}, Judgement::wrong(0)},
        {"all empty", {}, Judgement::wrong(0)},
        {"last denominator", {"2", "4", "1", "2", "6", "8"}, Judgement::wrong(5)},
        {"first wrong box takes the focus", {"2", "5", "1", "2", "7", "7"}, Judgement::wrong(1)},
        {"numerator before its denominator", {"2", "4", "3", "5", "6", "7"}, Judgement::wrong(2)},
        {"Arabic-Indic digit reads as 0", {"2", "4", "1", "2", QString::fromUtf8("٦"), "7"}, Judgement::wrong(4)},
        {"too large for a double", {"2", "4", "1e999", "2", "6", "7"}, Judgement::wrong(2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkReadWriteFractions(e, c.entries), c.expected) << c.name;
}

TEST(ReadWriteFractions, GeneratedAnswersAreJudgedCorrectAndAChangedBoxIsNot)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const ReadWriteFractionsExercise e = generateReadWriteFractions(draw);
        QStringList entries(e.expected.begin(), e.expected.end());
        ASSERT_TRUE(checkReadWriteFractions(e, entries).isCorrect()) << seed;
        for (int i = 0; i < 6; ++i) {
            // A fresh copy keeps the other five entries right, so box i is the one that must be
            // reported.
            QStringList changed = entries;
            changed[i] = NumberText(ParseNumber(changed[i]) + 1);
            ASSERT_EQ(checkReadWriteFractions(e, changed), Judgement::wrong(i)) << seed << " box " << i;
        }
    }
}

TEST(ReadWriteFractions, ThreeDifferentNamesMatchingTheirFractions)
{
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const ReadWriteFractionsExercise e = generateReadWriteFractions(draw);
        std::set<int> distinct(e.wordIndex.begin(), e.wordIndex.end());
        ASSERT_EQ(distinct.size(), 3u) << seed;
        for (int k = 0; k < 3; ++k) {
            const int x = e.wordIndex[k];
            ASSERT_TRUE(x >= 0 && x <= 20) << seed;
            seen.insert(x);
            EXPECT_EQ(e.words[k], FractionWords(x));
            EXPECT_EQ(e.expected[2 * k], QString::number(FractionOfWord(x).numerator));
            EXPECT_EQ(e.expected[2 * k + 1], QString::number(FractionOfWord(x).denominator));
        }
    }
    // The indexes were checked to lie in 0 to 20, so 21 distinct ones mean the full table. 3000
    // exercises of three names give about 430 picks per name if they are evenly spread.
    EXPECT_EQ(seen.size(), 21u) << "every name of the table is drawn sometimes";
}
