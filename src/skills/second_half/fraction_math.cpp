/*
 * Does exact fraction arithmetic for expected answers and draws the numbers the exercises use.
 * Every operator passes its raw result through the ExactFraction constructor, which alone
 * normalises the sign and reduces. The drawing functions work on the Drawing passed in and change
 * its pool, counter or random state, so the order of calls affects what is drawn.
 */
#include "skills/second_half/fraction_math.h"

#include "common/numbers.h"
#include "practice/drawing.h"

#include <numeric>
#include <utility>

namespace tamreen {

ExactFraction::ExactFraction(int64_t numerator, int64_t denominator)
    : m_numerator(numerator), m_denominator(denominator)
{
    // Moves the sign to the numerator: 6/-8 becomes -6/8, then -3/4 once the common divisor 2 is
    // taken out. The defaulted equality relies on this single form.
    if (m_denominator < 0) {
        m_numerator = -m_numerator;
        m_denominator = -m_denominator;
    }
    // A zero denominator is never drawn; it is kept as it is rather than divided by.
    const int64_t common = std::gcd(m_numerator, m_denominator);
    // The gcd of 0 and 0 is 0, so this test also prevents a division by zero.
    if (common > 1) {
        m_numerator /= common;
        m_denominator /= common;
    }
}

ExactFraction ExactFraction::operator+(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_denominator + o.m_numerator * m_denominator,
                         m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator-(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_denominator - o.m_numerator * m_denominator,
                         m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator*(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_numerator, m_denominator * o.m_denominator);
}

ExactFraction ExactFraction::operator/(const ExactFraction &o) const
{
    return ExactFraction(m_numerator * o.m_denominator, m_denominator * o.m_numerator);
}

QString ExactFraction::valueText() const
{
    return NumberText(double(m_numerator) / double(m_denominator));
}

MixedNumber mixedAt(const QVector<int> &terms, int j)
{
    // The whole part is drawn last but is the first member of MixedNumber, hence j + 2 in front.
    return {terms.at(j + 2), terms.at(j), terms.at(j + 1)};
}

QVector<int> takeDifferentNumbers(Drawing &draw, int count)
{
    draw.QuestionCounter = 0;
    draw.FillDrawPool(2, 20);
    QVector<int> numbers;
    numbers.reserve(count);
    for (int k = 0; k < count; ++k) {
        numbers.append(draw.DrawPool(draw.poolLow() + draw.QuestionCounter));
        ++draw.QuestionCounter;
    }
    return numbers;
}

void makeProper(int &numerator, int &denominator)
{
    // Equality is handled first, so 5/5 becomes 5/6, while 7/3 is only swapped to 3/7. The result
    // is strictly below 1 for positive terms.
    if (denominator == numerator)
        ++denominator;
    if (denominator < numerator)
        std::swap(numerator, denominator);
}

QVector<int> drawMixedNumberTerms(Drawing &draw, int count)
{
    draw.ReseedRandom();
    QVector<int> terms;
    terms.reserve(count);
    for (int k = 0; k < count; ++k)
        terms.append(draw.RandomInt(7, 2));
    // The bound skips an incomplete group at the end; with 21 terms the last j is 18.
    for (int j = 0; j + 2 < count; j += 3)
        makeProper(terms[j], terms[j + 1]);
    return terms;
}

} // namespace tamreen
