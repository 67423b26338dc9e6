/*
 * Checks the parallel-lines exercise and its judging as plain data. The table has two rows and
 * three columns of line pairs, and cellList leads from a cell to the list lying in it, whose
 * number is the index into the key. The exercise is the same on each call and uses up no random
 * numbers, so one instance serves for exact comparisons. The last test shows by trying every
 * combination that a single answer is accepted.
 */
#include "skills/first_half/parallel_lines.h"

#include <gtest/gtest.h>

using namespace tamreen;

namespace {

// The seed is arbitrary, since the generator draws nothing from the source.
ParallelLinesExercise fixedExercise()
{
    SeededRandomSource source(1);
    Drawing draw(source);
    return generateParallelLines(draw);
}

TEST(ParallelLines, EntriesAndTableAreTheExercisesOwn)
{
    const ParallelLinesExercise e = fixedExercise();
    EXPECT_EQ(e.entries, QStringList({QStringLiteral("متوازي"), QStringLiteral("غير متوازي")}));
    EXPECT_EQ(e.rowLines, QStringList({QStringLiteral("أب"), QStringLiteral("زح")}));
    EXPECT_EQ(e.columnLines,
              QStringList({QStringLiteral("جـد"), QStringLiteral("طي"), QStringLiteral("هو")}));
    EXPECT_EQ(e.expected, QList<int>({0, 0, 1, 1, 1, 1}));
}

TEST(ParallelLines, OnlyTwoCellsHoldAParallelPairAndTheListsSkipAboutTheCells)
{
    const ParallelLinesExercise e = fixedExercise();
    // Upper row right to left coz3(0), coz3(4), coz3(2); lower row coz3(3), coz3(1), coz3(5).
    EXPECT_EQ(e.cellList, QList<int>({0, 4, 2, 3, 1, 5}));
    QStringList parallelCells;
    for (int row = 0; row < ParallelLinesExercise::kRows; ++row)
        for (int column = 0; column < ParallelLinesExercise::kColumns; ++column)
            if (e.expected[e.cellList[row * ParallelLinesExercise::kColumns + column]] == 0)
                parallelCells << e.rowLines[row] + QLatin1Char('|') + e.columnLines[column];
    // أب with جـد (upper right) and زح with طي (lower middle).
    EXPECT_EQ(parallelCells, QStringList({QStringLiteral("أب|جـد"), QStringLiteral("زح|طي")}));
}

TEST(ParallelLines, JudgesTheSixListsByPosition)
{
    const ParallelLinesExercise e = fixedExercise();
    struct Case {
        const char *what;
        QList<int> selected;
        bool correct;
    };
    // An unanswered list or a position past the two entries makes the whole table wrong. It is not
    // refused, and no list is singled out for the focus.
    const Case cases[] = {
        {"the key", {0, 0, 1, 1, 1, 1}, true},
        {"the key read in cell order", {0, 1, 1, 1, 0, 1}, false},
        {"every pair called parallel", {0, 0, 0, 0, 0, 0}, false},
        {"no pair called parallel", {1, 1, 1, 1, 1, 1}, false},
        {"the last list empty", {0, 0, 1, 1, 1, -1}, false},
        {"the first list empty", {-1, 0, 1, 1, 1, 1}, false},
        {"a position beyond the entries", {0, 0, 1, 1, 1, 2}, false},
    };
    for (const Case &c : cases) {
        const Judgement j = checkParallelLines(e, c.selected);
        EXPECT_EQ(j.isCorrect(), c.correct) << c.what;
        EXPECT_FALSE(j.isRefused()) << c.what;
        EXPECT_EQ(j.focus, -1) << c.what << ": the focus does not move";
    }
}

TEST(ParallelLines, GeneratedKeyIsTheOnlyCorrectAnswer)
{
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // Both sources start from the same seed, so their next values agree below only if the
        // generator has taken none from the first.
        SeededRandomSource source(seed), twin(seed);
        Drawing draw(source);
        // Varies the counter from 0 to 88, to show that generating leaves it untouched.
        draw.QuestionCounter = int(seed % 89);
        const ParallelLinesExercise e = generateParallelLines(draw);
        ASSERT_EQ(draw.QuestionCounter, int(seed % 89));
        ASSERT_EQ(source.next(), twin.next()) << "the generator drew a number";
        ASSERT_TRUE(checkParallelLines(e, e.expected).isCorrect());
        for (int i = 0; i < ParallelLinesExercise::kListCount; ++i) {
            // Tries the other two states of this list, including no choice at all, with the
            // remaining five kept right.
            for (int changed = -1; changed < 2; ++changed) {
                if (changed == e.expected[i])
                    continue;
                QList<int> selected = e.expected;
                selected[i] = changed;
                ASSERT_TRUE(checkParallelLines(e, selected).isWrong()) << seed << " list " << i;
            }
        }
    }
    const ParallelLinesExercise e = fixedExercise();
    int correct = 0;
    // 729 is 3 to the power of 6, one code for each way to set six lists to -1, 0 or 1. The base-3
    // digits, lowest first and less one, are the positions: code 0 leaves all lists empty, and
    // code 724 has the digits 1, 1, 2, 2, 2, 2, which is the key.
    for (int code = 0; code < 729; ++code) {
        QList<int> selected;
        for (int i = 0, rest = code; i < 6; ++i, rest /= 3)
            selected << rest % 3 - 1;
        correct += checkParallelLines(e, selected).isCorrect();
    }
    EXPECT_EQ(correct, 1);
}

} // namespace
