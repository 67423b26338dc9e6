#include "skills/first_half/add_subtract_fractions.h"

#include "common/numbers.h"

#include <cmath>
#include <utility>

namespace tamreen {
namespace {

// a/b + c/d and a/b - c/d as exact fractions of whole numbers (all below 100 here),
// then the double nearest to each: one correctly rounded division.
QString sumText(int a, int b, int c, int d) { return NumberText(double(a * d + c * b) / double(b * d)); }
QString differenceText(int a, int b, int c, int d) { return NumberText(double(a * d - c * b) / double(b * d)); }

} // namespace

AddSubtractFractionsExercise generateAddSubtractFractions(Drawing &draw)
{
    AddSubtractFractionsExercise e;
    auto &ap = e.shown;
    draw.ReseedRandom();
    for (int k = 0; k < 8; ++k)
        ap[k] = draw.RandomInt(7, 2);
    for (int p = 0; p < 4; ++p) {
        int &numerator = ap[2 * p];
        int &denominator = ap[2 * p + 1];
        if (denominator == numerator)
            denominator = numerator + 1;
        if (denominator < numerator)
            std::swap(numerator, denominator);
    }
    e.expected[0] = sumText(ap[0], ap[1], ap[2], ap[3]);
    // The sign of a/b - c/d is the sign of a*d - c*b: decided exactly.
    if (ap[4] * ap[7] - ap[6] * ap[5] < 0) {
        std::swap(ap[4], ap[6]);
        std::swap(ap[5], ap[7]);
    }
    e.expected[2] = differenceText(ap[4], ap[5], ap[6], ap[7]);
    return e;
}

Judgement checkAddSubtractFractions(const AddSubtractFractionsExercise &e, const QStringList &entries)
{
    for (int i = 0; i < 4; i += 2) {
        const FractionRow row{i, i + 1, e.expected[i], entries.value(i), entries.value(i + 1)};
        const Judgement judged = JudgeFractionRows({row});
        if (!judged.isCorrect())
            return judged;
        // A number too large for a double (1e999 typed) is no answer: 0 over 1e999
        // would otherwise pass for a difference of 0.
        if (!std::isfinite(ParseNumber(row.numerator)) || !std::isfinite(ParseNumber(row.denominator)))
            return Judgement::wrong(row.numeratorField);
    }
    return Judgement::correct();
}

} // namespace tamreen
