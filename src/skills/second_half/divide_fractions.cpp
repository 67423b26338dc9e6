/*
 * Builds three division tasks, a fraction by a whole number, a whole number by a fraction and a
 * fraction by a fraction, and judges the typed numerator and denominator of each row.
 */
#include "skills/second_half/divide_fractions.h"

#include "skills/second_half/fraction_math.h"

namespace tamreen {

DivideFractionsExercise makeDivideFractions(Fraction fractionDividend, int wholeDivisor, int wholeDividend,
                                            Fraction fractionDivisor, Fraction dividend, Fraction divisor)
{
    DivideFractionsExercise e;
    e.fractionDividend = fractionDividend;
    e.wholeDivisor = wholeDivisor;
    e.wholeDividend = wholeDividend;
    e.fractionDivisor = fractionDivisor;
    e.dividend = dividend;
    e.divisor = divisor;
    const ExactFraction row1 = ExactFraction(fractionDividend) / ExactFraction(wholeDivisor);
    const ExactFraction row2 = ExactFraction(wholeDividend) / ExactFraction(fractionDivisor);
    const ExactFraction row3 = ExactFraction(dividend) / ExactFraction(divisor);
    // Each quotient is a single text stored at its numerator's index; the denominator's slot stays
    // empty, and checkDivideFractions() reads only indexes 0, 2 and 4.
    e.expected = {row1.valueText(), QString(), row2.valueText(), QString(), row3.valueText(), QString()};
    return e;
}

DivideFractionsExercise generateDivideFractions(Drawing &draw)
{
    const QVector<int> n = takeDifferentNumbers(draw, 10);
    return makeDivideFractions({n[0], n[1]}, n[2], n[3], {n[4], n[5]}, {n[6], n[7]}, {n[8], n[9]});
}

Judgement checkDivideFractions(const DivideFractionsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    // For n = 2 the row pairs expected[2] with entries 2 and 3; value() gives an empty text where
    // the list is too short.
    for (int n = 0; n < 6; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
