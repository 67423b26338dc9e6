#pragma once

#include "practice/drawing.h"
#include "practice/judgement.h"
#include "practice/teaching.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

// A fraction times a whole number and a fraction times a fraction. The products are
// expected exactly as multiplied, never reduced.
struct MultiplyFractionsExercise {
    Fraction fraction; // row 1: fraction × whole
    int whole = 0;
    Fraction left;     // row 2: left × right
    Fraction right;
    // Answer boxes 0 .. 3: the numerator and denominator of each product.
    std::array<QString, 4> expected;
};

// The exercise for given terms (what the generator does after drawing them).
MultiplyFractionsExercise makeMultiplyFractions(Fraction fraction, int whole, Fraction left, Fraction right);

// Seven different numbers from 2 to 20, the first seven of a pool of 2..20, in the
// order fraction, whole, left, right; QuestionCounter ends at 7.
MultiplyFractionsExercise generateMultiplyFractions(Drawing &draw);

// entries[i] is what answer box i holds; the four boxes are judged in order, term by term.
Judgement checkMultiplyFractions(const MultiplyFractionsExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeMultiplyFractions(const MultiplyFractionsExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveMultiplyFractions(const MultiplyFractionsExercise &e);

} // namespace tamreen
