#pragma once

// The numbers of the fraction and mixed-number exercises in the order their labels
// are numbered, which is the order their generators draw them in: tests compare them
// with the pool and with the labels of a panel, and build exercises from such a row.

#include "skills/second_half/divide_fractions.h"
#include "skills/second_half/mixed_number_problems.h"
#include "skills/second_half/mixed_numbers.h"
#include "skills/second_half/multiply_fractions.h"

#include <QStringList>
#include <array>

namespace tamreen::testing {

template <size_t N>
QStringList entriesOf(const std::array<QString, N> &texts)
{
    return QStringList(texts.begin(), texts.end());
}

// fraction, whole, left, right
inline std::array<int, 7> labelTerms(const MultiplyFractionsExercise &e)
{
    return {e.fraction.numerator, e.fraction.denominator, e.whole,          e.left.numerator,
            e.left.denominator,   e.right.numerator,      e.right.denominator};
}

inline MultiplyFractionsExercise multiplyFractionsFromLabels(const std::array<int, 7> &t)
{
    return makeMultiplyFractions({t[0], t[1]}, t[2], {t[3], t[4]}, {t[5], t[6]});
}

// the three rows, left to right as read
inline std::array<int, 10> labelTerms(const DivideFractionsExercise &e)
{
    return {e.fractionDividend.numerator, e.fractionDividend.denominator, e.wholeDivisor, e.wholeDividend,
            e.fractionDivisor.numerator,  e.fractionDivisor.denominator,  e.dividend.numerator,
            e.dividend.denominator,       e.divisor.numerator,            e.divisor.denominator};
}

inline DivideFractionsExercise divideFractionsFromLabels(const std::array<int, 10> &t)
{
    return makeDivideFractions({t[0], t[1]}, t[2], t[3], {t[4], t[5]}, {t[6], t[7]}, {t[8], t[9]});
}

// Each mixed number as numerator, denominator, whole part.
template <size_t N>
void putMixed(std::array<int, N> &terms, size_t at, const MixedNumber &m)
{
    terms[at] = m.numerator;
    terms[at + 1] = m.denominator;
    terms[at + 2] = m.whole;
}

template <size_t N>
MixedNumber mixedFrom(const std::array<int, N> &terms, size_t at)
{
    return {terms[at + 2], terms[at], terms[at + 1]};
}

inline std::array<int, 12> labelTerms(const MixedNumbersExercise &e)
{
    std::array<int, 12> t{};
    putMixed(t, 0, e.multiplicand);
    putMixed(t, 3, e.multiplier);
    putMixed(t, 6, e.dividend);
    putMixed(t, 9, e.divisor);
    return t;
}

inline MixedNumbersExercise mixedNumbersFromLabels(const std::array<int, 12> &t)
{
    return makeMixedNumbers(mixedFrom(t, 0), mixedFrom(t, 3), mixedFrom(t, 6), mixedFrom(t, 9));
}

// the seven mixed numbers of the four problems, then the number of pieces
inline std::array<int, 22> labelTerms(const MixedNumberProblemsExercise &e)
{
    std::array<int, 22> t{};
    const MixedNumber mixed[] = {e.firstDistance, e.secondDistance, e.datesBought, e.datesGiven,
                                 e.bags,          e.ricePerBag,     e.cloth};
    for (size_t m = 0; m < 7; ++m)
        putMixed(t, 3 * m, mixed[m]);
    t[21] = e.pieces;
    return t;
}

inline MixedNumberProblemsExercise mixedNumberProblemsFromLabels(const std::array<int, 22> &t)
{
    return makeMixedNumberProblems(mixedFrom(t, 0), mixedFrom(t, 3), mixedFrom(t, 6), mixedFrom(t, 9),
                                   mixedFrom(t, 12), mixedFrom(t, 15), mixedFrom(t, 18), t[21]);
}

} // namespace tamreen::testing
