/*
 * Builds, draws and judges a product and a quotient of mixed numbers. Drawn terms pass through
 * makeMixedNumbers(), which works out the answers that checkMixedNumbers() later compares with the
 * entries.
 */
#include "skills/second_half/mixed_numbers.h"

namespace tamreen {

MixedNumbersExercise makeMixedNumbers(const MixedNumber &multiplicand, const MixedNumber &multiplier,
                                      const MixedNumber &dividend, const MixedNumber &divisor)
{
    MixedNumbersExercise e;
    e.multiplicand = multiplicand;
    e.multiplier = multiplier;
    e.dividend = dividend;
    e.divisor = divisor;
    // Exact fractions avoid decimal rounding: 2 1/2 × 1 1/3 is 5/2 × 4/3 = 10/3.
    const ExactFraction product = ExactFraction(multiplicand) * ExactFraction(multiplier);
    const ExactFraction quotient = ExactFraction(dividend) / ExactFraction(divisor);
    e.expected = {product.valueText(), QString(), quotient.valueText(), QString()};
    return e;
}

MixedNumbersExercise generateMixedNumbers(Drawing &draw)
{
    const QVector<int> terms = drawMixedNumberTerms(draw, 12);
    return makeMixedNumbers(mixedAt(terms, 0), mixedAt(terms, 3), mixedAt(terms, 6), mixedAt(terms, 9));
}

Judgement checkMixedNumbers(const MixedNumbersExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    // n is the numerator box, 0 then 2, and its expected text stands for the whole row. value()
    // yields an empty text when entries is too short.
    for (int n = 0; n < 4; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
