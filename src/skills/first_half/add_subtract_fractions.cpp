#include "skills/first_half/add_subtract_fractions.h"

#include "skills/first_half/add_subtract_fractions_texts.h"
#include "skills/first_half/teaching_steps.h"

#include "common/numbers.h"

#include <algorithm>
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


QString describeAddSubtractFractions(const AddSubtractFractionsExercise &e)
{
    if (e.shown[1] == 0) // not drawn yet
        return {};
    using teaching::fractionText;
    namespace t = teaching_texts;
    namespace a = add_subtract_fractions_texts;
    const auto &ap = e.shown;
    using teaching::cat;
    const QString result = cat({u" ", a::kEquals, u" ", t::kEmptyBox});
    return cat({a::kTitle.trimmed(), t::kColon, u" ", fractionText(ap[0], ap[1]), u" ", a::kPlus, u" ",
                fractionText(ap[2], ap[3]), result, t::kBetween, u" ", fractionText(ap[4], ap[5]), u" ", a::kMinus,
                u" ", fractionText(ap[6], ap[7]), result});
}

Solution solveSumAndDifference(const AddSubtractFractionsExercise &e, const SumDifferenceWording &w)
{
    if (std::find(e.shown.begin(), e.shown.end(), 0) != e.shown.end()) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    namespace a = add_subtract_fractions_texts;
    Solution s;
    QList<MathTerm> answer;
    // Row 0 the sum (labels 0 .. 3), row 1 the difference (labels 4 .. 7).
    for (int row = 0; row < 2; ++row) {
        const auto *ap = e.shown.data() + 4 * row;
        const long long n1 = ap[0], d1 = ap[1], n2 = ap[2], d2 = ap[3];
        const bool sum = row == 0;
        const QStringView op = sum ? a::kPlus : a::kMinus;
        const long long common = commonDenominator(d1, d2);
        const long long first = n1 * (common / d1);
        const long long second = n2 * (common / d2);

        QList<MathTerm> given{MathTerm::fraction(n1, d1), sign(op), MathTerm::fraction(n2, d2)};
        if (d1 == d2) {
            s.steps << step(sum ? w.sumSame : w.differenceSame, given);
        } else {
            given << equals() << MathTerm::fraction(first, common) << sign(op) << MathTerm::fraction(second, common);
            s.steps << step((sum ? w.sumCommon : w.differenceCommon).toString().arg(d1).arg(d2).arg(common), given);
        }
        // The numerators are put together but not yet worked out: the answer does that.
        const QString numerators = cat({QString::number(first), u" ", op, u" ", QString::number(second)});
        s.steps << step(sum ? t::kAddNumerators : t::kSubtractNumerators,
                        {MathTerm::fraction(numerators, QString::number(common))});

        const long long result = sum ? first + second : first - second;
        const QStringView name = sum ? w.sumName : w.differenceName;
        // Named results (the word problems) each take a line of their own.
        if (row > 0)
            answer << (name.isEmpty() ? between() : word(t::kBetweenGroups));
        if (!name.isEmpty())
            answer << word(name) << equals();
        answer << MathTerm::fraction(result, common);
        s.answer << NumberText(double(result)) << NumberText(double(common));
    }
    s.steps << step(t::kAnswer, answer);
    return s;
}

Solution solveAddSubtractFractions(const AddSubtractFractionsExercise &e)
{
    namespace t = teaching_texts;
    return solveSumAndDifference(e, {t::kSumCommonDenominator, t::kSumSameDenominator, t::kDifferenceCommonDenominator,
                                     t::kDifferenceSameDenominator, {}, {}});
}

} // namespace tamreen
