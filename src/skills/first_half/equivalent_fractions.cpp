/*
 * Draws three proper fractions, builds one row of the exercise from each, and judges, describes
 * and solves the result. `drawn` keeps the base fractions while `shown` holds what the panel
 * displays, so the solution can work from the unscaled numbers. Row 1 accepts many answers and is
 * tested by value; rows 2 and 3 each have one expected number.
 */
#include "skills/first_half/equivalent_fractions.h"

#include "skills/first_half/equivalent_fractions_texts.h"
#include "skills/first_half/teaching_steps.h"

#include "common/numbers.h"
#include "practice/texts.h"

#include <utility>

namespace tamreen {

EquivalentFractionsExercise generateEquivalentFractions(Drawing &draw)
{
    EquivalentFractionsExercise e;
    draw.ReseedRandom();
    // The loop below reads the pool from this counter on, so 1 makes it take positions 1 to 6.
    draw.QuestionCounter = 1;
    draw.FillDrawPool(1, 10);
    auto &a = e.drawn;
    for (int k = 0; k < 6; ++k)
        a[k] = draw.DrawPool(draw.QuestionCounter + k);
    for (int k = 0; k < 6; k += 2) {
        if (!(a[k] < a[k + 1]))
            std::swap(a[k], a[k + 1]);
    }
    // Entries 4 and 5 are only provisional here: row 3 overwrites them with the scaled fraction.
    for (int k = 0; k < 6; ++k)
        e.shown[k] = a[k];

    draw.ReseedRandom();
    const int m = draw.RandomInt(5, 2);
    e.rowTwoFactor = m;
    // With 3/7 drawn and m = 4, the row shows 3/7 and the denominator 28, and expects the
    // numerator 12.
    e.shown[6] = a[3] * m;
    e.expected[6] = NumberText(a[2] * m);

    draw.ReseedRandom();
    const int p = draw.RandomInt(5, 2);
    e.rowThreeFactor = p;
    // With 2/5 drawn and p = 3, the row shows 6/15 and the numerator 2, and expects the
    // denominator 5.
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
        // The negated comparison also refuses a NaN, which `n < 1` would let through.
        if (!(n[i + 1] >= 1))
            return Judgement::refused(QString::fromUtf8(texts::kZeroDenominator), i + 1);
        // Exact comparison works for whole numbers because equal fractions round to the same
        // double: 2/5 and 4/10 give one quotient.
        if (n[i] / n[i + 1] != given)
            return Judgement::wrong(i);
    }
    // Among fractions of one value an equal numerator means an equal fraction.
    for (int i = 0; i < 6; i += 2) {
        if (n[i] == givenNumerator)
            return Judgement::refused(t::kRepeatsQuestion.toString(), i);
    }
    // Box 2 gets the focus when the second fraction matches either neighbour; only a match of
    // first and third, as in 4/10, 6/15, 4/10, puts it on box 4.
    if (n[0] == n[2] || n[4] == n[2])
        return Judgement::refused(t::kAnswersAlike.toString(), 2);
    if (n[0] == n[4])
        return Judgement::refused(t::kAnswersAlike.toString(), 4);

    return JudgeAnswerBoxes({{6, e.expected[6], entries.value(6)}, {7, e.expected[7], entries.value(7)}});
}


QString describeEquivalentFractions(const EquivalentFractionsExercise &e)
{
    if (e.shown[1] == 0) // not drawn yet
        return {};
    using teaching::fractionText;
    namespace t = teaching_texts;
    const auto &lk1 = e.shown;
    const QString box = t::kEmptyBox.toString();
    const QString eq = QStringLiteral(" = ");
    const QString rowOne = fractionText(lk1[0], lk1[1]) + eq + box + eq + box + eq + box;
    const QString rowTwo = fractionText(lk1[2], lk1[3]) + eq + box + QLatin1Char('/') + QString::number(lk1[6]);
    const QString rowThree = QString::number(lk1[7]) + QLatin1Char('/') + box + eq + fractionText(lk1[4], lk1[5]);
    const QString gap = teaching::cat({t::kBetween, u" "});
    return teaching::cat({equivalent_fractions_texts::kTitle, t::kColon, u" ", rowOne, gap, rowTwo, gap, rowThree});
}

Solution solveEquivalentFractions(const EquivalentFractionsExercise &e)
{
    if (e.shown[1] == 0) // not drawn yet
        return {};
    using namespace teaching;
    namespace t = teaching_texts;
    // Row 3 needs the reduced fraction, which `shown` no longer holds complete.
    const auto &a = e.drawn;
    const int m = e.rowTwoFactor;
    const int p = e.rowThreeFactor;
    Solution s;

    // Row 1: the products are left for the child; the answer step works them out.
    QList<MathTerm> rowOne{MathTerm::fraction(a[0], a[1])};
    // Starts at 2 because a factor of 1 would repeat the question, which the checker refuses.
    for (int k = 2; k <= 4; ++k)
        rowOne << equals() << MathTerm::fraction(times(a[0], k), times(a[1], k));
    s.steps << step(t::kEquivalentRowOne, rowOne);

    s.steps << step(t::kEquivalentRowTwo.toString().arg(a[3] * m).arg(a[3]).arg(m),
                    {MathTerm::fraction(a[2], a[3]), equals(),
                     MathTerm::fraction(times(a[2], m), QString::number(a[3] * m))});
    s.steps << step(t::kEquivalentRowThree.toString().arg(a[4]).arg(a[4] * p).arg(p),
                    {MathTerm::fraction(a[4] * p, a[5] * p), equals(),
                     MathTerm::fraction(QString::number(a[4]), dividedBy(a[5] * p, p))});

    QList<MathTerm> answer{MathTerm::fraction(a[0], a[1])};
    // Numerator and denominator alternate in box order: 2/5 gives 4, 10, 6, 15, 8, 20 for Tk1(0)
    // to Tk1(5).
    for (int k = 2; k <= 4; ++k) {
        answer << equals() << MathTerm::fraction(a[0] * k, a[1] * k);
        s.answer << NumberText(a[0] * k) << NumberText(a[1] * k);
    }
    // One row of the panel a line.
    answer << word(t::kBetweenGroups) << MathTerm::fraction(a[2] * m, a[3] * m);
    answer << word(t::kBetweenGroups) << MathTerm::fraction(a[4], a[5]);
    // Has to follow the loop, so that these two land at positions 6 and 7.
    s.answer << NumberText(a[2] * m) << NumberText(a[5]);
    s.steps << step(t::kEquivalentAnswer, answer);
    return s;
}

} // namespace tamreen
