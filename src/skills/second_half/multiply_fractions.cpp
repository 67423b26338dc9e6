/*
 * Multiplies a fraction by a whole number and by another fraction, and judges the four resulting
 * terms box by box. Generated and given terms both go through makeMultiplyFractions(), so their
 * answers are computed alike.
 */
#include "skills/second_half/multiply_fractions.h"

#include "common/numbers.h"
#include "skills/second_half/fraction_math.h"

namespace tamreen {

// For 3/4 × 5 the boxes expect 15 and 4; for 2/3 × 9/4 they expect 18 and 12, not 3 and 2. The
// numerators and the last denominator are multiplied as doubles, which avoids int overflow.
MultiplyFractionsExercise makeMultiplyFractions(Fraction fraction, int whole, Fraction left, Fraction right)
{
    MultiplyFractionsExercise e;
    e.fraction = fraction;
    e.whole = whole;
    e.left = left;
    e.right = right;
    // Unreduced on purpose: the exercise asks for the product of the terms.
    e.expected = {NumberText(double(fraction.numerator) * whole), NumberText(fraction.denominator),
                  NumberText(double(left.numerator) * right.numerator),
                  NumberText(double(left.denominator) * right.denominator)};
    return e;
}

MultiplyFractionsExercise generateMultiplyFractions(Drawing &draw)
{
    const QVector<int> n = takeDifferentNumbers(draw, 7);
    return makeMultiplyFractions({n[0], n[1]}, n[2], {n[3], n[4]}, {n[5], n[6]});
}

Judgement checkMultiplyFractions(const MultiplyFractionsExercise &e, const QStringList &entries)
{
    QList<AnswerField> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.append({i, e.expected[size_t(i)], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

} // namespace tamreen
