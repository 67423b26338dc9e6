/*
 * Checks the place-value exercise without a panel: how random draws become a green place and six
 * digits, and how a selected button is judged. Scripted draws pin the exact mapping, while seeded
 * runs check ranges and spread. The judged value is the text in expected, and a selection of -1
 * stands for no button.
 */
#include "skills/second_half/place_value.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

#include <set>

namespace tamreen {
namespace {

using testing::ScriptedRandomSource;

PlaceValueExercise drawnWith(uint64_t seed)
{
    SeededRandomSource source(seed);
    Drawing draw(source);
    return generatePlaceValue(draw);
}

TEST(PlaceValue, ReseedsThenDrawsTheGreenCellAndTheSixDigits)
{
    // The first draw r picks the green place as 2 plus the whole part of 4r, so 0.74 gives 4. The
    // other six fill digits[0] to digits[5] as 1 plus the whole part of 9r, so 0.45 gives 5.
    const struct {
        QList<double> draws;
        int green;
        std::array<int, kPlaceCount> digits;
    } cases[] = {
        {{0.0, 0.0, 0.12, 0.5, 0.7, 0.8, 0.9999}, 2, {1, 2, 5, 7, 8, 9}},
        {{0.9999, 0.9999, 0.9999, 0.0, 0.0, 0.0, 0.0}, 5, {9, 9, 1, 1, 1, 1}},
        {{0.25, 0.2, 0.3, 0.4, 0.45, 0.6, 0.65}, 3, {2, 3, 4, 5, 6, 6}},
        {{0.74, 0.2, 0.3, 0.4, 0.45, 0.6, 0.65}, 4, {2, 3, 4, 5, 6, 6}},
    };
    for (const auto &c : cases) {
        ScriptedRandomSource source(c.draws);
        Drawing draw(source);
        const PlaceValueExercise e = generatePlaceValue(draw);
        EXPECT_EQ(e.greenPlace, c.green);
        EXPECT_EQ(e.expected, QString::number(c.green));
        EXPECT_EQ(e.digits, c.digits);
        // Seven entries of 1, one for each draw: the count is already 1 at the first draw and does
        // not grow afterwards.
        EXPECT_EQ(source.reseedsBeforeDraw, QList<int>(7, 1)); // one reseed, before the first draw
    }
}

TEST(PlaceValue, OnlyTheButtonOfTheGreenPlaceIsRight)
{
    PlaceValueExercise e;
    e.greenPlace = 3;
    e.expected = QStringLiteral("3");
    EXPECT_EQ(checkPlaceValue(e, 3), Judgement::correct());
    for (int selected : {-1, 0, 1, 2, 4, 5, 6})
        EXPECT_EQ(checkPlaceValue(e, selected), Judgement::wrong()) << selected; // no focus moves
}

TEST(PlaceValue, ATagThatNamesNoButtonIsAlwaysWrong)
{
    // "2.5" must not be rounded to a button, "-1" must not match the state with nothing selected,
    // and "6" is one past the last button. The others are too large for a double or for a 32-bit
    // int.
    for (const char *tag : {"1e400", "-1e400", "2.5", "6", "-1", "99999999999"}) {
        PlaceValueExercise e;
        e.expected = QString::fromLatin1(tag);
        for (int selected = -1; selected < kPlaceCount; ++selected)
            EXPECT_TRUE(checkPlaceValue(e, selected).isWrong()) << tag << " " << selected;
    }
}

TEST(PlaceValue, GeneratedGreenPlaceIsJudgedCorrectAndEveryOtherChoiceWrong)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        const PlaceValueExercise e = drawnWith(seed);
        EXPECT_TRUE(checkPlaceValue(e, e.greenPlace).isCorrect()) << seed;
        for (int selected = -1; selected < kPlaceCount; ++selected) {
            if (selected == e.greenPlace)
                continue;
            EXPECT_TRUE(checkPlaceValue(e, selected).isWrong()) << seed << " " << selected;
        }
    }
}

TEST(PlaceValue, TheGreenDigitIsNeverInTheHundredthsOrThousandthsAndNoDigitIsZero)
{
    int greenSeen[kPlaceCount] = {};
    std::set<int> digitsSeen;
    const int draws = 4000;
    for (uint64_t seed = 1; seed <= draws; ++seed) {
        const PlaceValueExercise e = drawnWith(seed);
        // These two checks stop the test before a bad place is used as an index into greenSeen.
        ASSERT_GE(e.greenPlace, 0);
        ASSERT_LT(e.greenPlace, kPlaceCount);
        ++greenSeen[e.greenPlace];
        for (int d : e.digits) {
            ASSERT_GE(d, 1) << seed;
            ASSERT_LE(d, 9) << seed;
            digitsSeen.insert(d);
        }
    }
    EXPECT_EQ(greenSeen[0], 0); // thousandths
    EXPECT_EQ(greenSeen[1], 0); // hundredths
    // Four places share 4000 draws, about 1000 each. The margin of 150 is more than five standard
    // deviations, and the fixed seeds give the same counts on each run.
    for (int g = 2; g <= 5; ++g) {
        EXPECT_GT(greenSeen[g], draws / 4 - 150) << g;
        EXPECT_LT(greenSeen[g], draws / 4 + 150) << g;
    }
    EXPECT_EQ(digitsSeen.size(), 9u);
}

} // namespace
} // namespace tamreen
