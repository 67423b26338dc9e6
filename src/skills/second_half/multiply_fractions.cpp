/*
 * Builds, judges, describes and solves two products: a fraction by a whole number and a fraction
 * by a fraction. The expected terms are fixed when the exercise is made, and judging goes box by
 * box against them. The worked solution multiplies the operands again instead of reading those
 * texts, so both calculations must keep the same unreduced form and the same box order.
 */
#include "skills/second_half/multiply_fractions.h"

#include "common/numbers.h"
#include "skills/second_half/fraction_math.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

namespace tamreen {

// Multiplying by a whole number changes only the numerator. For 6/4 × 10 and 3/8 × 5/9 the boxes
// expect 60, 4, 15 and 72. Products are taken in double, where int factors cannot overflow.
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
    // Terms are used as drawn, without makeProper, so a fraction may be improper, such as 6/4, but
    // never equal to 1, since the numbers differ.
    const QVector<int> n = takeDifferentNumbers(draw, 7);
    return makeMultiplyFractions({n[0], n[1]}, n[2], {n[3], n[4]}, {n[5], n[6]});
}

Judgement checkMultiplyFractions(const MultiplyFractionsExercise &e, const QStringList &entries)
{
    QList<AnswerField> boxes;
    // Four single fields rather than two fraction rows, since each term has its own expected text:
    // 30 over 2 does not answer 60 over 4.
    for (int i = 0; i < 4; ++i)
        boxes.append({i, e.expected[size_t(i)], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

QString describeMultiplyFractions(const MultiplyFractionsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    const QString times = spaced(kTimesInText);
    return describeLine(fraction_texts::kMultiplyTitle,
                        {fractionText(e.fraction) + times + QString::number(e.whole),
                         fractionText(e.left) + times + fractionText(e.right)});
}

Solution solveMultiplyFractions(const MultiplyFractionsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    // The cast comes before the multiplication, so the product is formed in long long.
    const long long wholeProduct = (long long)e.fraction.numerator * e.whole;
    const long long numerators = (long long)e.left.numerator * e.right.numerator;
    const long long denominators = (long long)e.left.denominator * e.right.denominator;

    Solution s;
    s.steps << step(kMultiplyByWhole, {word(kNumerator), equals, MathTerm::number(e.fraction.numerator), times,
                                       MathTerm::number(e.whole), word(kAndDenominator), equals,
                                       MathTerm::number(e.fraction.denominator)});
    s.steps << step(kMultiplyTwoFractions,
                    {word(kNumerator), equals, MathTerm::number(e.left.numerator), times,
                     MathTerm::number(e.right.numerator), word(kAndDenominator), equals,
                     MathTerm::number(e.left.denominator), times, MathTerm::number(e.right.denominator)});
    s.steps << step(kMultiplyResult, {term(e.fraction), times, MathTerm::number(e.whole), equals,
                                      term(wholeProduct, e.fraction.denominator), word(kAnd), term(e.left), times,
                                      term(e.right), equals, term(numerators, denominators)});
    s.answer = {QString::number(wholeProduct), QString::number(e.fraction.denominator), QString::number(numerators),
                QString::number(denominators)};
    return s;
}

} // namespace tamreen
