#include "skills/first_half/equivalent_fractions.h"

#include "skills/first_half/equivalent_fractions_texts.h"

#include "common/numbers.h"
#include "practice/texts.h"

#include <utility>

namespace tamreen {

EquivalentFractionsExercise generateEquivalentFractions(Drawing &draw)
{
    EquivalentFractionsExercise e;
    draw.ReseedRandom();
    draw.QuestionCounter = 1;
    draw.FillDrawPool(1, 10);
    auto &a = e.drawn;
    for (int k = 0; k < 6; ++k)
        a[k] = draw.DrawPool(draw.QuestionCounter + k);
    for (int k = 0; k < 6; k += 2) {
        if (!(a[k] < a[k + 1]))
            std::swap(a[k], a[k + 1]);
    }
    for (int k = 0; k < 6; ++k)
        e.shown[k] = a[k];

    draw.ReseedRandom();
    const int m = draw.RandomInt(5, 2);
    e.rowTwoFactor = m;
    e.shown[6] = a[3] * m;
    e.expected[6] = NumberText(a[2] * m);

    draw.ReseedRandom();
    const int p = draw.RandomInt(5, 2);
    e.rowThreeFactor = p;
    e.shown[4] = a[4] * p;
    e.shown[5] = a[5] * p;
    e.shown[7] = a[4];
    e.expected[7] = NumberText(a[5]);
    return e;
}

Judgement checkEquivalentFractions(const EquivalentFractionsExercise &e, const QStringList &entries)
{
    namespace t = equivalent_fractions_texts;
    const double givenNumerator = e.shown[0];
    const double given = givenNumerator / double(e.shown[1]);
    double n[6];
    for (int i = 0; i < 6; ++i)
        n[i] = ParseNumber(entries.value(i));

    // Value test. A denominator below 1 is refused here, pair by pair, as the other
    // fraction checkers refuse it, rather than dividing by it. Comparing with != also
    // judges a quotient that overflowed (1e999 typed) or is NaN as wrong.
    for (int i = 0; i < 6; i += 2) {
        if (!(n[i + 1] >= 1))
            return Judgement::refused(QString::fromUtf8(texts::kZeroDenominator), i + 1);
        if (n[i] / n[i + 1] != given)
            return Judgement::wrong(i);
    }
    // Among fractions of one value an equal numerator means an equal fraction.
    for (int i = 0; i < 6; i += 2) {
        if (n[i] == givenNumerator)
            return Judgement::refused(t::kRepeatsQuestion.toString(), i);
    }
    if (n[0] == n[2] || n[4] == n[2])
        return Judgement::refused(t::kAnswersAlike.toString(), 2);
    if (n[0] == n[4])
        return Judgement::refused(t::kAnswersAlike.toString(), 4);

    return JudgeAnswerBoxes({{6, e.expected[6], entries.value(6)}, {7, e.expected[7], entries.value(7)}});
}

} // namespace tamreen
