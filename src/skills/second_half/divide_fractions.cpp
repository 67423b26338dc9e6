/*
 * Builds, judges, describes and solves one exercise of three fraction quotients.
 * makeDivideFractions alone sets the terms and their expected values together, and
 * generateDivideFractions feeds it drawn numbers. The check, the description and the solution only
 * read the finished struct. A filled expected[0] doubles as the sign that an exercise exists, so
 * the last two give empty results before the first draw.
 */
#include "skills/second_half/divide_fractions.h"

#include "skills/second_half/fraction_math.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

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
    // Whole numbers are turned into ExactFraction too, so all three rows divide without rounding:
    // 3/4 ÷ 5 is held as 3/20, not as a nearby double.
    const ExactFraction row1 = ExactFraction(fractionDividend) / ExactFraction(wholeDivisor);
    const ExactFraction row2 = ExactFraction(wholeDividend) / ExactFraction(fractionDivisor);
    const ExactFraction row3 = ExactFraction(dividend) / ExactFraction(divisor);
    // Values sit at the even indices because checkDivideFractions reads expected at 0, 2 and 4.
    // The odd entries stay empty: one value can be typed with many denominators.
    e.expected = {row1.valueText(), QString(), row2.valueText(), QString(), row3.valueText(), QString()};
    return e;
}

DivideFractionsExercise generateDivideFractions(Drawing &draw)
{
    const QVector<int> n = takeDifferentNumbers(draw, 10);
    // The numbers all differ and start at 2, so no drawn fraction equals 1 and no divisor is zero.
    return makeDivideFractions({n[0], n[1]}, n[2], n[3], {n[4], n[5]}, {n[6], n[7]}, {n[8], n[9]});
}

Judgement checkDivideFractions(const DivideFractionsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    // n is the row's numerator box and n + 1 its denominator box. QStringList::value gives an
    // empty string for a missing index, so a short list is not read past its end.
    for (int n = 0; n < 6; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

QString describeDivideFractions(const DivideFractionsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    const QString divides = spaced(fraction_texts::kDivides);
    return describeLine(fraction_texts::kDivideTitle,
                        {fractionText(e.fractionDividend) + divides + QString::number(e.wholeDivisor),
                         QString::number(e.wholeDividend) + divides + fractionText(e.fractionDivisor),
                         fractionText(e.dividend) + divides + fractionText(e.divisor)});
}

Solution solveDivideFractions(const DivideFractionsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    // A structured binding must name every element, hence plus and minus, which no step here uses.
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    const Fraction byWhole{1, e.wholeDivisor};
    const Fraction flipped{e.fractionDivisor.denominator, e.fractionDivisor.numerator};
    const Fraction flippedDivisor{e.divisor.denominator, e.divisor.numerator};

    // Each quotient as the product of the dividend and the flipped divisor, as multiplied.
    const long long n1 = e.fractionDividend.numerator;
    // The cast comes before the product, so the multiplication itself runs in long long. For 3/4 ÷
    // 5 this gives 4 x 5 = 20, with 3 staying on top.
    const long long d1 = (long long)e.fractionDividend.denominator * e.wholeDivisor;
    // Row 2 multiplies by the flipped divisor: 6 ÷ 7/8 becomes 6 x 8 = 48 over 7.
    const long long n2 = (long long)e.wholeDividend * flipped.numerator;
    const long long d2 = flipped.denominator;
    const long long n3 = (long long)e.dividend.numerator * flippedDivisor.numerator;
    // Nothing is reduced: 9/10 ÷ 11/12 gives 108 over 110, the terms a child gets by multiplying
    // straight across.
    const long long d3 = (long long)e.dividend.denominator * flippedDivisor.denominator;

    Solution s;
    s.steps << step(kDivideByWhole.toString().arg(e.wholeDivisor),
                    {term(e.fractionDividend), divides, MathTerm::number(e.wholeDivisor), equals,
                     term(e.fractionDividend), times, term(byWhole)});
    s.steps << step(kDivideByFraction, {MathTerm::number(e.wholeDividend), divides, term(e.fractionDivisor), equals,
                                        MathTerm::number(e.wholeDividend), times, term(flipped)});
    s.steps << step(kDivideThirdRow,
                    {term(e.dividend), divides, term(e.divisor), equals, term(e.dividend), times, term(flippedDivisor)});
    s.steps << step(kMultiplyTerms.toString() + QLatin1Char(' ') + kOneOfMany.toString(),
                    {term(n1, d1), word(kAnd), term(n2, d2), word(kAnd), term(n3, d3)});
    // Numerator and denominator alternate in the order of answer boxes 0 to 5. The unreduced terms
    // are fine as an answer since rows are judged by value.
    s.answer = {QString::number(n1), QString::number(d1), QString::number(n2),
                QString::number(d2), QString::number(n3), QString::number(d3)};
    return s;
}

} // namespace tamreen
