#include "skills/second_half/add_subtract_numbers.h"

#include "common/numbers.h"
#include "skills/second_half/decimal_format.h"

namespace tamreen {
namespace {

// Both numbers have at most three decimals, so the exact result has three as well; the
// rounding only takes away the error of the double arithmetic (10.001 - 10 is 0.001).
QString exactResult(double value) { return NumberText(RoundThreeDecimals(value)); }

} // namespace

AddSubtractNumbersExercise makeAddSubtractNumbers(double add1, double add2, double sub1, double sub2)
{
    AddSubtractNumbersExercise e;
    e.shown[0] = NumberText(add1);
    e.shown[1] = NumberText(add2);
    e.expected[0] = exactResult(ParseNumber(e.shown[0]) + ParseNumber(e.shown[1]));
    e.shown[2] = NumberText(sub1);
    if (ParseNumber(e.shown[2]) < sub2) {
        e.shown[3] = e.shown[2];
        e.shown[2] = NumberText(sub2);
    } else {
        e.shown[3] = NumberText(sub2);
    }
    e.expected[1] = exactResult(ParseNumber(e.shown[2]) - ParseNumber(e.shown[3]));
    return e;
}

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
    return makeAddSubtractNumbers(add1, add2, sub1, sub2);
}

Judgement checkAddSubtractNumbers(const AddSubtractNumbersExercise &e, const QStringList &entries)
{
    return JudgeAnswerBoxes({
        {0, e.expected[0], entries.value(0)},
        {1, e.expected[1], entries.value(1)},
    });
}

} // namespace tamreen
