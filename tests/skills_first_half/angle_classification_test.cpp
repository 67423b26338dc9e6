/*
 * Checks the generator and the judge of the angle exercise without a panel. The exercise is fixed:
 * three pictures, three lists with the same entries, and one expected position for each list.
 * Because the lists do not follow the order of the pictures, listUnderPicture links a picture's
 * place on the screen to its list, and the answers are judged by list number.
 */
#include "skills/first_half/angle_classification.h"

#include <gtest/gtest.h>

using namespace tamreen;

namespace {

// The seed does not matter, because the generator draws nothing.
AngleClassificationExercise fixedExercise()
{
    SeededRandomSource source(1);
    Drawing draw(source);
    return generateAngleClassification(draw);
}

TEST(AngleClassification, EveryListHoldsTheThreeKindsInTheirOrder)
{
    const AngleClassificationExercise e = fixedExercise();
    EXPECT_EQ(e.entries, QStringList({QStringLiteral("قايمه"), QStringLiteral("حاده"),
                                      QStringLiteral("منفرجه")}));
    EXPECT_EQ(e.expected, QList<int>({0, 1, 2}));
}

TEST(AngleClassification, TheListsDoNotStandInPictureOrder)
{
    const AngleClassificationExercise e = fixedExercise();
    // Right to left: the acute angle zi(0) over coz(1), the right angle zi(3) over
    // coz(0), the obtuse angle zi(1) over coz(2).
    EXPECT_EQ(e.pictures, QList<int>({0, 3, 1}));
    EXPECT_EQ(e.listUnderPicture, QList<int>({1, 0, 2}));
    // So the list under each picture expects the kind that picture shows.
    EXPECT_EQ(e.entries[e.expected[e.listUnderPicture[0]]], QStringLiteral("حاده"));
    // The middle picture has listUnderPicture[1] = 0, and expected[0] = 0 picks entries[0], the
    // word for a right angle.
    EXPECT_EQ(e.entries[e.expected[e.listUnderPicture[1]]], QStringLiteral("قايمه"));
    EXPECT_EQ(e.entries[e.expected[e.listUnderPicture[2]]], QStringLiteral("منفرجه"));
}

TEST(AngleClassification, JudgesEachListByItsPosition)
{
    const AngleClassificationExercise e = fixedExercise();
    struct Case {
        const char *what;
        QList<int> selected;
        bool correct;
    };
    // Selections are given by list number. Reading them in picture order gives {1, 0, 2}, which is
    // wrong. A selection with fewer than three positions is wrong as well and must not be read
    // past its end.
    const Case cases[] = {
        {"the key", {0, 1, 2}, true},
        {"answers in picture order (acute, right, obtuse)", {1, 0, 2}, false},
        {"first list empty", {-1, 1, 2}, false},
        {"last list empty", {0, 1, -1}, false},
        {"nothing chosen", {-1, -1, -1}, false},
        {"the same kind everywhere", {1, 1, 1}, false},
        {"obtuse and acute swapped", {0, 2, 1}, false},
        {"fewer lists than asked", {0, 1}, false},
    };
    for (const Case &c : cases) {
        const Judgement j = checkAngleClassification(e, c.selected);
        EXPECT_EQ(j.isCorrect(), c.correct) << c.what;
        // An empty list is a wrong answer in this exercise, so there is no refusal and no message.
        EXPECT_FALSE(j.isRefused()) << c.what;
        EXPECT_EQ(j.focus, -1) << c.what << ": the focus does not move";
    }
}

// Nothing is drawn, whatever the screen's drawing state: the generator leaves it as it
// found it, its key is judged correct, and every other choice of the three lists is wrong.
TEST(AngleClassification, GeneratedKeyIsTheOnlyCorrectAnswer)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // The twin starts from the same seed and is not given to the generator. If both return the
        // same next number afterwards, the generator has taken none.
        SeededRandomSource source(seed), twin(seed);
        Drawing draw(source);
        // Varies the counter from 0 to 88, so a generator that resets it or counts it up would be
        // noticed.
        draw.QuestionCounter = int(seed % 89);
        const AngleClassificationExercise e = generateAngleClassification(draw);
        ASSERT_EQ(draw.QuestionCounter, int(seed % 89));
        ASSERT_EQ(source.next(), twin.next()) << "the generator drew a number";
        ASSERT_TRUE(checkAngleClassification(e, e.expected).isCorrect());
        for (int i = 0; i < AngleClassificationExercise::kListCount; ++i) {
            // Starts at -1 so that emptying the list is tried along with the two other kinds.
            for (int changed = -1; changed < e.entries.size(); ++changed) {
                if (changed == e.expected[i])
                    continue;
                QList<int> selected = e.expected;
                selected[i] = changed;
                ASSERT_TRUE(checkAngleClassification(e, selected).isWrong()) << seed << " list " << i;
            }
        }
    }
    const AngleClassificationExercise e = fixedExercise();
    int correct = 0;
    // The loop above changes one list at a time. This one tries all 4*4*4 = 64 selections,
    // including empty lists, and adds 1 for each that is judged correct.
    for (int a = -1; a < 3; ++a)
        for (int b = -1; b < 3; ++b)
            for (int c = -1; c < 3; ++c)
                correct += checkAngleClassification(e, {a, b, c}).isCorrect();
    EXPECT_EQ(correct, 1);
}

} // namespace
