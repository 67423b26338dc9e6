/*
 * Makes one addition and one subtraction, judges the two results and writes the record line and
 * the worked solution. The numbers are turned into text first, and the expected results are
 * computed from that text, so they match what is on show. In shown, positions 0 and 1 are added,
 * and position 3 is taken from position 2; expected holds the sum, then the difference. The
 * solution pads the numbers of each pair with zeros so that their points line up.
 */
#include "skills/second_half/add_subtract_numbers.h"

#include "common/numbers.h"
#include "skills/second_half/add_subtract_numbers_texts.h"
#include "skills/second_half/decimal_format.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

#include <algorithm>

namespace tamreen {
namespace {

// Both numbers have at most three decimals, so the exact result has three as well; the
// rounding only takes away the error of the double arithmetic (10.001 - 10 is 0.001).
QString exactResult(double value) { return NumberText(RoundThreeDecimals(value)); }

// Counts the characters after the point: "23.5" gives 4 - 2 - 1 = 1, and a number without a point
// gives 0.
int decimalsOf(const QString &number)
{
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(number.size() - point - 1);
}

// "23.5" written with `decimals` places ("23.500"), as it is lined up under another number.
QString withDecimals(const QString &number, int decimals)
{
    const int has = decimalsOf(number);
    if (has >= decimals)
        return number;
    // A whole number gets its point first: "7" with three places becomes "7.000", while "23.5"
    // only gets "00" added.
    return number + (has == 0 ? QStringLiteral(".") : QString()) + QString(decimals - has, QLatin1Char('0'));
}

} // namespace

AddSubtractNumbersExercise makeAddSubtractNumbers(double add1, double add2, double sub1, double sub2)
{
    AddSubtractNumbersExercise e;
    e.shown[0] = NumberText(add1);
    e.shown[1] = NumberText(add2);
    e.expected[0] = exactResult(ParseNumber(e.shown[0]) + ParseNumber(e.shown[1]));
    e.shown[2] = NumberText(sub1);
    // Puts the larger number first so that the difference does not go below zero: 12.5 and 40
    // become 40 - 12.5 = 27.5. shown[2] must be copied to shown[3] before it is overwritten. Equal
    // numbers stay in place and give 0.
    if (ParseNumber(e.shown[2]) < sub2) {
        e.shown[3] = e.shown[2];
        e.shown[2] = NumberText(sub2);
    } else {
        e.shown[3] = NumberText(sub2);
    }
    e.expected[1] = exactResult(ParseNumber(e.shown[2]) - ParseNumber(e.shown[3]));
    return e;
}

// A random value of 0 gives 10, and 0.123456 gives 133.456. The rounding leaves at most three
// decimals, which exactResult relies on.
double drawColumnNumber(Drawing &draw)
{
    draw.ReseedRandom();
    return RoundThreeDecimals((draw.NextRandom() * 999999 + 10000) / 1000);
}

AddSubtractNumbersExercise generateAddSubtractNumbers(Drawing &draw)
{
    // The four draws happen in this order, each after its own reseed.
    const double add1 = drawColumnNumber(draw);
    const double add2 = drawColumnNumber(draw);
    const double sub1 = drawColumnNumber(draw);
    const double sub2 = drawColumnNumber(draw);
    // The separate locals fix the order of the draws; C++ leaves the evaluation order of function
    // arguments open.
    return makeAddSubtractNumbers(add1, add2, sub1, sub2);
}

Judgement checkAddSubtractNumbers(const AddSubtractNumbersExercise &e, const QStringList &entries)
{
    return JudgeAnswerBoxes({
        {0, e.expected[0], entries.value(0)},
        {1, e.expected[1], entries.value(1)},
    });
}

QString describeAddSubtractNumbers(const AddSubtractNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    using namespace add_subtract_numbers_texts;
    const QChar space(u' ');
    return joinParts({describeLine(kAddTitle, {e.shown[0] + space + kPlus.toString() + space + e.shown[1]}),
                      describeLine(kSubtractTitle, {e.shown[2] + space + kMinus.toString() + space + e.shown[3]})});
}

Solution solveAddSubtractNumbers(const AddSubtractNumbersExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    using namespace add_subtract_numbers_texts;
    // Each pair is padded to its own longer number: 23.5 and 4.125 need 3 places, so 23.5 is
    // written 23.500.
    const int addPlaces = std::max(decimalsOf(e.shown[0]), decimalsOf(e.shown[1]));
    const int subtractPlaces = std::max(decimalsOf(e.shown[2]), decimalsOf(e.shown[3]));
    const auto &[times, divides, equals, plus, minus] = panelSigns();

    Solution s;
    s.steps << step(kLineUpForAdding, {MathTerm::number(withDecimals(e.shown[0], addPlaces)), plus,
                                       MathTerm::number(withDecimals(e.shown[1], addPlaces))});
    s.steps << step(kAddFromTheRight);
    s.steps << step(kLineUpForSubtracting, {MathTerm::number(withDecimals(e.shown[2], subtractPlaces)), minus,
                                            MathTerm::number(withDecimals(e.shown[3], subtractPlaces))});
    s.steps << step(kSubtractFromTheRight);
    s.steps << step(kResult, {word(kSumName), equals, MathTerm::number(e.expected[0]), word(kDifferenceName), equals,
                              MathTerm::number(e.expected[1])});
    s.answer = {e.expected[0], e.expected[1]};
    return s;
}

} // namespace tamreen
