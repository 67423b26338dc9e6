#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// A fraction divided by a whole number, a whole number divided by a fraction and a
// fraction divided by a fraction; each quotient is judged by its value, reduced or not.
struct DivideFractionsExercise {
    Fraction fractionDividend; // row 1: fraction ÷ whole
    int wholeDivisor = 0;
    int wholeDividend = 0;     // row 2: whole ÷ fraction
    Fraction fractionDivisor;
    Fraction dividend;         // row 3: fraction ÷ fraction
    Fraction divisor;
    // Answer boxes 0 .. 5: the numerator boxes hold the exact value of their quotient,
    // the denominator boxes nothing.
    std::array<QString, 6> expected;
};

// The exercise for given terms (what the generator does after drawing them).
DivideFractionsExercise makeDivideFractions(Fraction fractionDividend, int wholeDivisor, int wholeDividend,
                                            Fraction fractionDivisor, Fraction dividend, Fraction divisor);

// Ten different numbers from 2 to 20, the first ten of a pool of 2..20, in the order
// of the rows; QuestionCounter ends at 10.
DivideFractionsExercise generateDivideFractions(Drawing &draw);

// entries[i] is what answer box i holds; rows (0, 1), (2, 3), (4, 5) in order.
Judgement checkDivideFractions(const DivideFractionsExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeDivideFractions(const DivideFractionsExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveDivideFractions(const DivideFractionsExercise &e);

} // namespace tamreen
