/*
 * Draws and shapes the numbers for the fraction exercises. Mixed numbers travel as one flat list
 * in triples of numerator, denominator and whole part, a layout the drawing loop and mixedAt must
 * share.
 */
#include "skills/second_half/fraction_math.h"

#include "practice/drawing.h"

#include <utility>

namespace tamreen {

MixedNumber mixedAt(const QVector<int> &terms, int j)
{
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
    // Must precede the swap, which leaves equal terms alone: 8/8 becomes 8/9, so a denominator can
    // pass the largest drawn number.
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
    for (int j = 0; j + 2 < count; j += 3)
        makeProper(terms[j], terms[j + 1]);
    return terms;
}

} // namespace tamreen
