/*
 * Tests the triangle exercise without widgets: its fixed entries and key, the mapping from
 * pictures to lists, and the judging. A picture's place leads to a list, the list to its expected
 * position, and that position to an entry text. The checker takes the angle choices and the side
 * choices as two separate lists, with -1 for no choice.
 */
#include "skills/first_half/triangle_classification.h"

#include <gtest/gtest.h>

using namespace tamreen;

namespace {

// Any seed would do, since generating draws no number, as the seed loop below checks.
TriangleClassificationExercise fixedExercise()
{
    SeededRandomSource source(1);
    Drawing draw(source);
    return generateTriangleClassification(draw);
}

TEST(TriangleClassification, EntriesAreTheExercisesOwn)
{
    const TriangleClassificationExercise e = fixedExercise();
    // Masculine angle words, not the feminine ones of the angle exercise.
    EXPECT_EQ(e.angleEntries, QStringList({QStringLiteral("قائم"),
                                           QStringLiteral("حاد"),
                                           QStringLiteral("منفرج")}));
    EXPECT_EQ(e.sideEntries, QStringList({QStringLiteral("مختلف الاضلاع"),
                                          QStringLiteral("متطابق الضلعين"),
                                          QStringLiteral("متطابق الاضلاع")}));
    EXPECT_EQ(e.expectedByAngles, QList<int>({0, 1, 2}));
    EXPECT_EQ(e.expectedBySides, QList<int>({0, 1, 2}));
}

TEST(TriangleClassification, TheListsDoNotStandInPictureOrder)
{
    const TriangleClassificationExercise e = fixedExercise();
    // Upper row, right to left: acute zm(0) over coz1(1), right zm(1) over coz1(0),
    // obtuse zm(2) over coz1(2).
    EXPECT_EQ(e.anglePictures, QList<int>({0, 1, 2}));
    EXPECT_EQ(e.angleListUnderPicture, QList<int>({1, 0, 2}));
    // Place 0 has list 1 under it; expectedByAngles[1] is 1, and angleEntries[1] is the word for
    // acute.
    EXPECT_EQ(e.angleEntries[e.expectedByAngles[e.angleListUnderPicture[0]]], QStringLiteral("حاد"));
    EXPECT_EQ(e.angleEntries[e.expectedByAngles[e.angleListUnderPicture[1]]], QStringLiteral("قائم"));
    // Lower row, right to left: equilateral zm(3) over coz2(2), isosceles zm(4) over
    // coz2(1), scalene zm(5) over coz2(0).
    EXPECT_EQ(e.sidePictures, QList<int>({3, 4, 5}));
    EXPECT_EQ(e.sideListUnderPicture, QList<int>({2, 1, 0}));
    // The lower row runs the other way round: place 0 leads to list 2, then to position 2, the
    // equilateral entry.
    EXPECT_EQ(e.sideEntries[e.expectedBySides[e.sideListUnderPicture[0]]], QStringLiteral("متطابق الاضلاع"));
    EXPECT_EQ(e.sideEntries[e.expectedBySides[e.sideListUnderPicture[2]]], QStringLiteral("مختلف الاضلاع"));
}

TEST(TriangleClassification, JudgesTheAngleListsThenTheSideLists)
{
    const TriangleClassificationExercise e = fixedExercise();
    struct Case {
        const char *what;
        QList<int> byAngles, bySides;
        bool correct;
    };
    // One wrong or empty list spoils the whole answer. The case with missing sides passes a list
    // of length 0, which has to be judged wrong like unfilled lists.
    const Case cases[] = {
        {"the key", {0, 1, 2}, {0, 1, 2}, true},
        {"upper row in picture order", {1, 0, 2}, {0, 1, 2}, false},
        {"lower row in picture order", {0, 1, 2}, {2, 1, 0}, false},
        {"five right, one side list empty", {0, 1, 2}, {0, 1, -1}, false},
        {"five right, one angle list empty", {-1, 1, 2}, {0, 1, 2}, false},
        {"nothing chosen", {-1, -1, -1}, {-1, -1, -1}, false},
        {"angles right, sides missing", {0, 1, 2}, {}, false},
        {"isosceles taken for equilateral", {0, 1, 2}, {0, 2, 2}, false},
    };
    for (const Case &c : cases) {
        const Judgement j = checkTriangleClassification(e, c.byAngles, c.bySides);
        EXPECT_EQ(j.isCorrect(), c.correct) << c.what;
        EXPECT_FALSE(j.isRefused()) << c.what;
        EXPECT_EQ(j.focus, -1) << c.what << ": the focus does not move";
    }
}

TEST(TriangleClassification, GeneratedKeyIsTheOnlyCorrectAnswer)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // The generator gets source but not twin, so equal next values afterwards show that it
        // drew nothing.
        SeededRandomSource source(seed), twin(seed);
        Drawing draw(source);
        draw.QuestionCounter = int(seed % 89);
        const TriangleClassificationExercise e = generateTriangleClassification(draw);
        ASSERT_EQ(draw.QuestionCounter, int(seed % 89));
        ASSERT_EQ(source.next(), twin.next()) << "the generator drew a number";
        ASSERT_TRUE(checkTriangleClassification(e, e.expectedByAngles, e.expectedBySides).isCorrect());
        for (int i = 0; i < 6; ++i) {
            for (int changed = -1; changed < 3; ++changed) {
                QList<int> angles = e.expectedByAngles, sides = e.expectedBySides;
                // Lists 0 to 2 are angles and 3 to 5 are sides, so i = 4 changes sides[1]. The
                // reference points into copies made in this pass, so changes do not pile up and
                // the key in e stays intact.
                int &entry = i < 3 ? angles[i] : sides[i - 3];
                if (entry == changed)
                    continue;
                entry = changed;
                ASSERT_TRUE(checkTriangleClassification(e, angles, sides).isWrong()) << seed << " list " << i;
            }
        }
    }
    // Of all 4^6 ways to fill (or leave) the six lists, one is right.
    const TriangleClassificationExercise e = fixedExercise();
    int correct = 0;
    // Each pair of bits in code is one list, its value 0 to 3 shifted down to -1 to 2. The key 0,
    // 1, 2, 0, 1, 2 therefore has the digits 1, 2, 3, 1, 2, 3, lowest first, which is 1 + 8 + 48 +
    // 64 + 512 + 3072 = 3705.
    for (int code = 0; code < 4096; ++code) {
        QList<int> angles, sides;
        for (int i = 0; i < 6; ++i)
            (i < 3 ? angles : sides) << ((code >> (2 * i)) & 3) - 1;
        correct += checkTriangleClassification(e, angles, sides).isCorrect();
    }
    EXPECT_EQ(correct, 1);
}

} // namespace
