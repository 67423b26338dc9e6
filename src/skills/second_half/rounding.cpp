#include "skills/second_half/rounding.h"

#include "common/numbers.h"

namespace tamreen {

RoundingExercise makeRounding(double first, double second)
{
    RoundingExercise e;
    e.first = first;
    e.second = second;
    e.firstCaption = NumberText(first);
    e.secondCaption = NumberText(second);
    e.ExpectedAnswer[0] = NumberText(Round(first, 0));
    e.ExpectedAnswer[1] = NumberText(Round(second, 1));
    return e;
}

RoundingExercise generateRounding(Drawing &draw)
{
    draw.FillDrawPool(kRoundingPoolLow, kRoundingPoolHigh);
    const double first = draw.DrawPool(kRoundingPoolLow + draw.QuestionCounter) / 1000.0;
    ++draw.QuestionCounter;
    draw.FillDrawPool(kRoundingPoolLow, kRoundingPoolHigh);
    const double second = draw.DrawPool(kRoundingPoolLow + draw.QuestionCounter) / 1000.0;
    return makeRounding(first, second);
}

Judgement checkRounding(const RoundingExercise &e, const QStringList &entries)
{
    for (int i = 0; i < 2; ++i) {
        if (ParseNumber(entries.value(i)) != ParseNumber(e.ExpectedAnswer[i]))
            return Judgement::wrong();
    }
    return Judgement::correct();
}

} // namespace tamreen
