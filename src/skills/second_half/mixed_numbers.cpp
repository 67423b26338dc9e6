/*
 * Builds, judges, describes and solves a product and a quotient of mixed numbers. The operands are
 * stored with one expected text per result, under the numerator's box number, and judging hands
 * each pair of typed terms over with that text. The record line and the worked steps are derived
 * again from the operands, and both come back empty until the first expected text is filled.
 */
#include "skills/second_half/mixed_numbers.h"

#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

namespace tamreen {

MixedNumbersExercise makeMixedNumbers(const MixedNumber &multiplicand, const MixedNumber &multiplier,
                                      const MixedNumber &dividend, const MixedNumber &divisor)
{
    MixedNumbersExercise e;
    e.multiplicand = multiplicand;
    e.multiplier = multiplier;
    e.dividend = dividend;
    e.divisor = divisor;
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
    // Steps by two because a row is a pair of boxes: n holds the numerator, n + 1 the denominator.
    // A missing entry reads as empty text.
    for (int n = 0; n < 4; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

QString describeMixedNumbers(const MixedNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    return describeLine(fraction_texts::kMixedTitle,
                        {mixedText(e.multiplicand) + spaced(kTimesInText) + mixedText(e.multiplier),
                         mixedText(e.dividend) + spaced(fraction_texts::kDivides) + mixedText(e.divisor)});
}

Solution solveMixedNumbers(const MixedNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    // whole × denominator + numerator over the same denominator
    const auto improper = [](const MixedNumber &m) {
        return Fraction{m.whole * m.denominator + m.numerator, m.denominator};
    };
    const Fraction a = improper(e.multiplicand);
    const Fraction b = improper(e.multiplier);
    const Fraction c = improper(e.dividend);
    const Fraction d = improper(e.divisor);
    // Division becomes multiplication by the turned divisor: 2 2/3 ÷ 3 2/5 is 8/3 ÷ 17/5, so 8/3 ×
    // 5/17 = 40/51. Drawn terms start at 2, so the divisor's numerator, now a denominator, is not
    // 0.
    const Fraction flipped{d.denominator, d.numerator};
    // Widened before multiplying, so the products are formed in long long.
    const long long n1 = (long long)a.numerator * b.numerator;
    const long long d1 = (long long)a.denominator * b.denominator;
    const long long n2 = (long long)c.numerator * flipped.numerator;
    const long long d2 = (long long)c.denominator * flipped.denominator;

    Solution s;
    s.steps << step(kMixedToFraction,
                    {term(e.multiplicand), equals, term(a), word(kAnd), term(e.multiplier), equals, term(b)});
    s.steps << step(kThenMultiply, {term(a), times, term(b)});
    s.steps << step(kMixedToFractionForDivision,
                    {term(e.dividend), equals, term(c), word(kAnd), term(e.divisor), equals, term(d)});
    s.steps << step(kDivideBySecond, {term(c), times, term(flipped)});
    s.steps << step(kResult.toString() + QLatin1Char(' ') + kOneOfMany.toString(),
                    {term(n1, d1), word(kAnd), term(n2, d2)});
    // These are the unreduced products, one of many equal fractions; they fill the denominator
    // boxes too, which expected leaves empty.
    s.answer = {QString::number(n1), QString::number(d1), QString::number(n2), QString::number(d2)};
    return s;
}

} // namespace tamreen
