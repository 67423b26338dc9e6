/*
 * Makes a two-part rounding exercise, checks the two entries and words the worked solution.
 * makeRounding fixes the shown and expected texts; the checker and the solution's answer both read
 * the expected ones, so they agree. generateRounding reads and advances the counter kept in the
 * Drawing, so its result depends on earlier use of that object.
 */
#include "skills/second_half/rounding.h"

#include "common/numbers.h"
#include "skills/second_half/rounding_texts.h"
#include "skills/second_half/teaching_format.h"

#include <cmath>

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
    // The counter picks the position in the pool: at 5 this reads position 105, and the second
    // number is read at 106. Dividing by 1000.0 rather than 1000 keeps the decimals, so 2345
    // becomes 2.345.
    const double toWhole = draw.DrawPool(kRoundingPoolLow + draw.QuestionCounter) / 1000.0;
    ++draw.QuestionCounter;
    draw.FillDrawPool(kRoundingPoolLow, kRoundingPoolHigh);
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

QString describeRounding(const RoundingExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    return joinParts({describeLine(rounding_texts::kToWhole, {e.shown[0]}),
                      describeLine(rounding_texts::kToTenth, {e.shown[1]})});
}

Solution solveRounding(const RoundingExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    if (!std::isfinite(e.toWhole) || !std::isfinite(e.toTenth) || std::fabs(e.toWhole) > 1e12 ||
        std::fabs(e.toTenth) > 1e12)
        return {};
    // The numbers are whole thousandths: their digits are read exactly from those.
    const long long a = std::llround(e.toWhole * 1000);
    const long long b = std::llround(e.toTenth * 1000);
    // Each number is judged by the digit just right of the place it keeps. For 2345 thousandths,
    // the tenths are 23 % 10 = 3 and the hundredths 234 % 10 = 4.
    const int tenths = int(a / 100 % 10);
    const int hundredths = int(b / 10 % 10);

    Solution s;
    s.steps << step(kToWholeLook.toString().arg(e.shown[0]).arg(tenths));
    // The digit only selects the sentence, while the rounded values shown below come from
    // expected. A change to the rule here must be matched in makeRounding.
    s.steps << step((tenths >= 5 ? kToWholeUp : kToWholeDown).toString().arg(tenths));
    s.steps << step(kToTenthLook.toString().arg(e.shown[1]).arg(hundredths));
    s.steps << step((hundredths >= 5 ? kToTenthUp : kToTenthDown).toString().arg(hundredths));
    const MathTerm about = sign(kApproximately);
    s.steps << step(kRoundedResult, {MathTerm::number(e.shown[0]), about, MathTerm::number(e.expected[0]), word(kAnd),
                                     MathTerm::number(e.shown[1]), about, MathTerm::number(e.expected[1])});
    s.answer = {e.expected[0], e.expected[1]};
    return s;
}

} // namespace tamreen
