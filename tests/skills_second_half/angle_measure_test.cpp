/*
 * Checks the angle exercise without its panel: the measure tied to each picture, the random choice
 * of a picture and the judging of typed text. A scripted source gives exact control over the draw
 * where the borders between pictures matter. Seeded sources then run the whole path from drawing
 * to judging and count how evenly the pictures come up.
 */
#include "skills/second_half/angle_measure.h"

#include "common/numbers.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

namespace tamreen {
namespace {

using testing::ScriptedRandomSource;

TEST(AngleMeasure, EachPictureCarriesItsMeasure)
{
    EXPECT_EQ(AngleMeasureOfPicture(0), "120");
    EXPECT_EQ(AngleMeasureOfPicture(1), "160");
    EXPECT_EQ(AngleMeasureOfPicture(2), "20");
    // An index past either end gives an empty text instead of reading outside the table.
    EXPECT_EQ(AngleMeasureOfPicture(3), QString());
    EXPECT_EQ(AngleMeasureOfPicture(-1), QString());
}

TEST(AngleMeasure, ReseedsThenPicksOneOfThreePicturesEvenly)
{
    // The draws sit close to the thirds: 0.3333 * 3 = 0.9999 still picks picture 0, while 0.334 *
    // 3 = 1.002 picks picture 1. 0.99999 must not run on to a fourth picture.
    const struct {
        double draw;
        int picture;
    } cases[] = {{0.0, 0}, {0.3333, 0}, {0.334, 1}, {0.6666, 1}, {0.667, 2}, {0.99999, 2}};
    for (const auto &c : cases) {
        ScriptedRandomSource source({c.draw});
        Drawing draw(source);
        const AngleMeasureExercise e = generateAngleMeasure(draw);
        EXPECT_EQ(e.picture, c.picture) << c.draw;
        EXPECT_EQ(e.expected, AngleMeasureOfPicture(c.picture));
        // The list has one element per draw, so this proves a single draw with exactly one reseed
        // before it.
        EXPECT_EQ(source.reseedsBeforeDraw, QList<int>{1});
    }
}

TEST(AngleMeasure, JudgesTheTypedMeasure)
{
    const struct {
        int picture;
        const char *entry;
        bool correct;
    } cases[] = {
        {0, "120", true},
        {0, "60", false},    // the reading of the other scale
        {0, "120°", true},   // the degree sign stops the reading
        {0, " 120", true},
        {0, "120.0", true},
        {0, "1.2e2", true},
        {0, "", false},
        {0, "١٢٠", false},   // Arabic-Indic digits read as 0
        {0, "1e400", false}, // beyond a double: wrong, never a crash
        {0, "-120", false},
        {1, "160", true},
        {1, "20", false},
        {2, "20", true},
        {2, "160", false},
        {2, "020", true},
    };
    for (const auto &c : cases) {
        const AngleMeasureExercise e{c.picture, AngleMeasureOfPicture(c.picture)};
        // The entries hold a degree sign and Arabic-Indic digits, so they must be decoded as
        // UTF-8.
        const Judgement j = checkAngleMeasure(e, QString::fromUtf8(c.entry));
        if (c.correct)
            EXPECT_EQ(j, Judgement::correct()) << c.picture << " " << c.entry;
        else
            EXPECT_EQ(j, Judgement::wrong(kAngleMeasureBox)) << c.picture << " " << c.entry;
    }
}

TEST(AngleMeasure, GeneratedExpectedAnswersAreJudgedCorrectAndNeighboursAreNot)
{
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        const AngleMeasureExercise e = generateAngleMeasure(draw);
        ASSERT_GE(e.picture, 0);
        ASSERT_LT(e.picture, kAnglePictureCount);
        ASSERT_EQ(e.expected, AngleMeasureOfPicture(e.picture));
        EXPECT_TRUE(checkAngleMeasure(e, e.expected).isCorrect()) << seed;
        const double measure = ParseNumber(e.expected);
        // For 120 these are 121, 119 and 60. A picture of 90 degrees would break the last one,
        // since 180 - 90 is the right answer again.
        for (double other : {measure + 1, measure - 1, 180 - measure})
            EXPECT_EQ(checkAngleMeasure(e, NumberText(other)), Judgement::wrong(kAngleMeasureBox)) << seed;
    }
}

TEST(AngleMeasure, EveryPictureComesUpAboutAThirdOfTheTime)
{
    int seen[kAnglePictureCount] = {};
    const int draws = 3000;
    // A new source for every seed means the first draw of each is counted, not a long run from one
    // source.
    for (uint64_t seed = 1; seed <= draws; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        ++seen[generateAngleMeasure(draw).picture];
    }
    for (int count : seen) {
        // With 3000 draws each count must lie between 851 and 1149. The seeds are fixed, so the
        // outcome doesn't change from run to run.
        EXPECT_GT(count, draws / 3 - 150);
        EXPECT_LT(count, draws / 3 + 150);
    }
}

} // namespace
} // namespace tamreen
