#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// Upper exercise: a fraction of a fraction named in words ("اوجد نصف الربع"), typed as
// a fraction in boxes 0 over 1. Lower exercise: a board of `board` metres cut into
// pieces of `piece` metres; box 2 takes the number of pieces.
struct FractionDivisionProblemExercise {
    // The five fraction-name indices read from the pool: the first two name the
    // fractions multiplied, the third the piece; the last two are not used.
    std::array<int, 5> nameIndices{};
    QString namedProduct; // the two fraction names joined, as the words are shown
    Fraction board;       // the piece times `pieces`, both terms doubled and left unreduced
    Fraction piece;
    int pieces = 0;
    // Answer boxes 0 .. 2; box 1, the denominator, holds none.
    std::array<QString, 3> expected;
};

// The exercise that the name indices and the number of pieces give.
FractionDivisionProblemExercise makeFractionDivisionProblem(const std::array<int, 5> &nameIndices, int pieces);

FractionDivisionProblemExercise generateFractionDivisionProblem(Drawing &draw);

// entries[i] is what answer box i holds. The upper fraction first (a denominator below
// 1 is refused), then the number of pieces.
Judgement checkFractionDivisionProblem(const FractionDivisionProblemExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeFractionDivisionProblem(const FractionDivisionProblemExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveFractionDivisionProblem(const FractionDivisionProblemExercise &e);

} // namespace tamreen
