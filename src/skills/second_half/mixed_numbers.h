#pragma once

#include "practice/judgement.h"
#include "practice/teaching.h"
#include "skills/second_half/fraction_math.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tamreen {

class Drawing;

// Two mixed-number exercises, a product and a quotient; results are judged by value.
struct MixedNumbersExercise {
    MixedNumber multiplicand; // row 1: multiplicand × multiplier
    MixedNumber multiplier;
    MixedNumber dividend;     // row 2: dividend ÷ divisor
    MixedNumber divisor;
    // Answer boxes 0 .. 3; only the numerator boxes hold one.
    std::array<QString, 4> expected;
};

MixedNumbersExercise makeMixedNumbers(const MixedNumber &multiplicand, const MixedNumber &multiplier,
                                      const MixedNumber &dividend, const MixedNumber &divisor);

// Twelve independent numbers from 2 to 8, drawn numerator, denominator, whole part for
// each of the four mixed numbers in turn, every fraction made proper; the pool and
// QuestionCounter are left alone.
MixedNumbersExercise generateMixedNumbers(Drawing &draw);

// entries[i] is what answer box i holds; rows (0, 1) and (2, 3) in order.
Judgement checkMixedNumbers(const MixedNumbersExercise &exercise, const QStringList &entries);

// The exercise as the child sees it, one line of plain text for the teacher's record.
QString describeMixedNumbers(const MixedNumbersExercise &e);
// The worked solution of this exercise; its answer is what the checker accepts.
Solution solveMixedNumbers(const MixedNumbersExercise &e);

} // namespace tamreen
