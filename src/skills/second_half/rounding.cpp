/*
 * Turns two drawn numbers into a rounding exercise and judges the answers. The expected answers
 * are fixed as text when the exercise is made; judging parses them and the entries back to
 * numbers, so values are compared, not spelling.
 */
#include "skills/second_half/rounding.h"

#include "common/numbers.h"

namespace tamreen {

RoundingExercise makeRounding(double toWhole, double toTenth)
{
    RoundingExercise e;
    e.toWhole = toWhole;
    e.toTenth = toTenth;
    e.shown = {NumberText(toWhole), NumberText(toTenth)};
    e.expected = {NumberText(Round(toWhole, 0)), NumberText(Round(toTenth, 1))};
    return e;
}

RoundingExercise generateRounding(Drawing &draw)
{
    draw.FillDrawPool(kRoundingPoolLow, kRoundingPoolHigh);
    const double toWhole = draw.DrawPool(kRoundingPoolLow + draw.QuestionCounter) / 1000.0;
    ++draw.QuestionCounter;
    draw.FillDrawPool(kRoundingPoolLow, kRoundingPoolHigh);
    // With the counter starting at 4, the reads use 104 and then 105; a pooled 2347 becomes 2.347,
    // expected here as 2.3.
    const double toTenth = draw.DrawPool(kRoundingPoolLow + draw.QuestionCounter) / 1000.0;
    return makeRounding(toWhole, toTenth);
}

Judgement checkRounding(const RoundingExercise &e, const QStringList &entries)
{
    for (int i = 0; i < 2; ++i) {
        if (ParseNumber(entries.value(i)) != ParseNumber(e.expected[size_t(i)]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}

} // namespace tamreen
