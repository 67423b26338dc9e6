/*
 * Checks the construction exercise without any widgets: the generator gives the expected numbers,
 * and the check compares a list of typed texts with them and answers correct or the index of the
 * first wrong box. Hand-written lists cover how entries are read, and shuffled orders are compared
 * with a separately computed first misplaced box.
 */
#include "skills/second_half/triangle_construction.h"

#include "practice/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tamreen {
namespace {

// Decoding as UTF-8 matters for the Arabic-Indic digit among the cases, whose two bytes must
// become one character.
QStringList entries(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The generator takes no random source, so box i expects i + 1 in every exercise. Only the last
// step has no sentence.
TEST(TriangleConstruction, TheSameExerciseEveryTimeWithEmptyBoxes)
{
    const TriangleConstructionExercise e = generateTriangleConstruction();
    for (int i = 0; i < kConstructionStepCount; ++i) {
        EXPECT_EQ(e.expected[i], QString::number(i + 1));
        EXPECT_EQ(StepSentence(i).isEmpty(), i == kConstructionStepCount - 1) << i;
    }
}

TEST(TriangleConstruction, JudgesTheBoxesInOrder)
{
    const TriangleConstructionExercise e = generateTriangleConstruction();
    // Entries are read as numbers from their start: "3abc" gives 3 and "5.00" gives 5. In 1, 2, 3,
    // 5, 4 the boxes 3 and 4 are both wrong, and the lower index is reported.
    const struct {
        QStringList typed;
        Judgement expected;
    } cases[] = {
        {entries({"1", "2", "3", "4", "5"}), Judgement::correct()},
        {entries({"1.0", " 2", "3abc", "4", "5.00"}), Judgement::correct()},
        // numbered by place on the screen, top right first: imz(1), imz(4), imz(2), imz(0), imz(3)
        {entries({"4", "1", "3", "5", "2"}), Judgement::wrong(0)},
        {entries({"1", "2", "", "4", "5"}), Judgement::wrong(2)},
        {entries({"", "", "", "", ""}), Judgement::wrong(0)},
        {entries({"1", "2", "3", "5", "4"}), Judgement::wrong(3)},
        {entries({"1", "2", "3", "4", "1e999"}), Judgement::wrong(4)}, // beyond a double
        {entries({"١", "2", "3", "4", "5"}), Judgement::wrong(0)},     // Arabic-Indic one reads 0
        {entries({"1", "2"}), Judgement::wrong(2)},                    // missing boxes read as empty
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkTriangleConstruction(e, c.typed), c.expected) << c.typed.join(',').toStdString();
}

TEST(TriangleConstruction, AnyOtherOrderIsWrongAtItsFirstMisplacedBox)
{
    const TriangleConstructionExercise e = generateTriangleConstruction();
    QStringList expected(e.expected.begin(), e.expected.end());
    ASSERT_TRUE(checkTriangleConstruction(e, expected).isCorrect());
    for (int i = 0; i < kConstructionStepCount; ++i) {
        QStringList changed = expected;
        // i + 2 can never be right in box i, and the other boxes stay right, so i is the only
        // index that can be reported. For i = 0 the list is 2, 2, 3, 4, 5; for i = 4 it ends in 6.
        changed[i] = QString::number(i + 2);
        EXPECT_EQ(checkTriangleConstruction(e, changed), Judgement::wrong(i));
    }
    // The seed alone decides the order, so a failing list comes back on the next run.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandomSource source(seed);
        Drawing draw(source);
        std::array<int, kConstructionStepCount> order{1, 2, 3, 4, 5};
        // Shuffles from the end: place i is swapped with a place from 0 to i. A place may be
        // swapped with itself, so the order 1 to 5 can also come out.
        for (int i = kConstructionStepCount - 1; i > 0; --i)
            std::swap(order[i], order[draw.RandomInt(i + 1, 0)]);
        QStringList typed;
        int firstMisplaced = -1;
        for (int i = 0; i < kConstructionStepCount; ++i) {
            typed << QString::number(order[i]);
            // Set once and then left alone, so later misplaced numbers do not count: 1, 2, 5, 4, 3
            // gives 2.
            if (firstMisplaced < 0 && order[i] != i + 1)
                firstMisplaced = i;
        }
        // An order that the shuffle left as 1 to 5 has no misplaced box and must be judged
        // correct.
        const Judgement expectedJudgement =
            firstMisplaced < 0 ? Judgement::correct() : Judgement::wrong(firstMisplaced);
        EXPECT_EQ(checkTriangleConstruction(e, typed), expectedJudgement) << typed.join(',').toStdString();
    }
}

} // namespace
} // namespace tamreen
