/*
 * Builds, judges, describes and solves a set of four word problems on mixed numbers. Drawing
 * yields one flat list of terms that is cut into mixed numbers, and the exercise made from them
 * stores the results as text beside its operands. Judging hands the typed pairs over with those
 * texts, while the record line and the worked solution are rebuilt from the operands. An exercise
 * without a first expected text counts as not yet drawn, and describing or solving it gives an
 * empty result.
 */
#include "skills/second_half/mixed_number_problems.h"

#include "practice/drawing.h"
#include "skills/second_half/add_subtract_numbers_texts.h"
#include "skills/second_half/fraction_texts.h"
#include "skills/second_half/teaching_format.h"

#include <initializer_list>
#include <numeric>
#include <utility>

namespace tamreen {

MixedNumberProblemsExercise makeMixedNumberProblems(const MixedNumber &firstDistance,
                                                    const MixedNumber &secondDistance,
                                                    const MixedNumber &datesBought, const MixedNumber &datesGiven,
                                                    const MixedNumber &bags, const MixedNumber &ricePerBag,
                                                    const MixedNumber &cloth, int pieces)
{
    MixedNumberProblemsExercise e;
    e.firstDistance = firstDistance;
    e.secondDistance = secondDistance;
    e.datesBought = datesBought;
    e.datesGiven = datesGiven;
    e.bags = bags;
    e.ricePerBag = ricePerBag;
    e.cloth = cloth;
    e.pieces = pieces;
    const ExactFraction distance = ExactFraction(firstDistance) + ExactFraction(secondDistance);
    const ExactFraction remainder = ExactFraction(datesBought) - ExactFraction(datesGiven);
    const ExactFraction rice = ExactFraction(bags) * ExactFraction(ricePerBag);
    const ExactFraction piece = ExactFraction(cloth) / ExactFraction(pieces);
    // Each text stands for a whole fraction and sits at its numerator's index; the empty ones
    // between keep array positions equal to box numbers.
    e.expected = {distance.valueText(), QString(), remainder.valueText(), QString(),
                  rice.valueText(),     QString(), piece.valueText(),     QString()};
    return e;
}

MixedNumberProblemsExercise generateMixedNumberProblems(Drawing &draw)
{
    // Seven mixed numbers of three terms each. The dates bought start at 6 and those given at 9,
    // so their whole parts stand at 8 and 11.
    QVector<int> terms = drawMixedNumberTerms(draw, 21);
    // Mohammed must have dates left: with both fractions proper, a larger whole part
    // of the dates bought is enough.
    if (terms[8] == terms[11])
        ++terms[8];
    // Equal whole parts were separated just above, so after this swap the first is larger by at
    // least 1, and a proper fraction cannot make up that gap: 6 2/8 - 5 7/8 still leaves 5/8. Only
    // whole parts move; each fraction stays where it was drawn.
    if (terms[8] < terms[11])
        std::swap(terms[8], terms[11]);
    const int pieces = draw.RandomInt(7, 4);
    return makeMixedNumberProblems(mixedAt(terms, 0), mixedAt(terms, 3), mixedAt(terms, 6), mixedAt(terms, 9),
                                   mixedAt(terms, 12), mixedAt(terms, 15), mixedAt(terms, 18), pieces);
}

Judgement checkMixedNumberProblems(const MixedNumberProblemsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    // value() returns an empty text for an index past the end, so a short list of entries reads as
    // blank boxes.
    for (int n = 0; n < 8; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

QString describeMixedNumberProblems(const MixedNumberProblemsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    using namespace fraction_texts;
    // Some captions carry doubled or trailing spaces for the panel; simplified() reduces each run
    // to one space, so the joined line has no gaps.
    const auto line = [](const QList<QString> &pieces) { return QStringList(pieces).join(u' ').simplified(); };
    return joinParts({
        line({kDistanceTravelled.toString(), mixedText(e.firstDistance), kThenTravelled.toString(),
              mixedText(e.secondDistance), kKilometre.toString()}),
        line({kMohammedBought.toString(), mixedText(e.datesBought), kKilogram.toString(), kOfDatesGave.toString(),
              mixedText(e.datesGiven), kKilogram.toString()}),
        line({kOsamaHas.toString(), mixedText(e.bags), kBag.toString(), kRicePerBag.toString(),
              mixedText(e.ricePerBag), kKilogramsOfRice.toString()}),
        line({kKadyBought.toString(), mixedText(e.cloth), kMetre.toString(), kClothCutInto.toString(),
              QString::number(e.pieces), kPieces.toString()}),
    });
}

namespace {

Fraction improper(const MixedNumber &m) { return {m.whole * m.denominator + m.numerator, m.denominator}; }

// A sum or a difference of two mixed numbers: both as fractions, then both over the
// least common denominator (unless they share one already).
struct CommonDenominator {
    Fraction first, second;           // as fractions
    Fraction firstCommon, secondCommon; // over the common denominator
    int common = 1;
};

CommonDenominator overCommonDenominator(const MixedNumber &x, const MixedNumber &y)
{
    CommonDenominator c;
    c.first = improper(x);
    c.second = improper(y);
    // 2 3/4 and 3 5/6 become 11/4 and 23/6; the least common multiple of 4 and 6 is 12, giving
    // 33/12 and 46/12. The divisions below are exact because both denominators divide the
    // multiple; neither may be 0.
    c.common = std::lcm(c.first.denominator, c.second.denominator);
    c.firstCommon = {c.first.numerator * (c.common / c.first.denominator), c.common};
    c.secondCommon = {c.second.numerator * (c.common / c.second.denominator), c.common};
    return c;
}

QList<MathTerm> combined(const MixedNumber &x, const MixedNumber &y, const CommonDenominator &c, const MathTerm &op)
{
    using namespace second_half_teaching;
    const auto &[times, divides, equals, plus, minus] = panelSigns();
    QList<MathTerm> maths{term(x), op, term(y), equals, term(c.first), op, term(c.second)};
    // Equal denominators need no second form, as it would repeat the first. With 4 and 8 only one
    // differs from the common 8, yet both fractions are written again so the line stays an
    // equation.
    if (c.first.denominator != c.common || c.second.denominator != c.common)
        maths << equals << term(c.firstCommon) << op << term(c.secondCommon);
    return maths;
}

} // namespace

Solution solveMixedNumberProblems(const MixedNumberProblemsExercise &e)
{
    // Nothing is on show before the first draw.
    if (e.expected[0].isEmpty())
        return {};
    using namespace second_half_teaching;
    // Only drawn terms make sense here; a denominator below 1 would divide by zero.
    for (const MixedNumber &m : {e.firstDistance, e.secondDistance, e.datesBought, e.datesGiven, e.bags,
                                 e.ricePerBag, e.cloth})
        if (m.denominator < 1)
            return {};
    if (e.pieces < 1)
        return {};
    const auto &[times, divides, equals, plus, minus] = panelSigns();

    const CommonDenominator distance = overCommonDenominator(e.firstDistance, e.secondDistance);
    const CommonDenominator dates = overCommonDenominator(e.datesBought, e.datesGiven);
    const Fraction bags = improper(e.bags);
    const Fraction perBag = improper(e.ricePerBag);
    const Fraction cloth = improper(e.cloth);
    const Fraction byPieces{1, e.pieces};

    // The cast widens the first operand, so the arithmetic here and below is done in long long
    // rather than int. For 33/12 and 46/12 the sum is 79, over 12.
    const long long sum = (long long)distance.firstCommon.numerator + distance.secondCommon.numerator;
    const long long left = (long long)dates.firstCommon.numerator - dates.secondCommon.numerator;
    const long long rice = (long long)bags.numerator * perBag.numerator;
    const long long riceDenominator = (long long)bags.denominator * perBag.denominator;
    // Dividing by the count only multiplies the denominator: 7/2 metres in 5 pieces gives 7/10
    // each, and the numerator stays as it is.
    const long long pieceDenominator = (long long)cloth.denominator * e.pieces;

    Solution s;
    s.steps << step(kAddDistances.toString().arg(distance.common),
                    combined(e.firstDistance, e.secondDistance, distance, plus));
    s.steps << step(kSubtractWeights.toString().arg(dates.common), combined(e.datesBought, e.datesGiven, dates, minus));
    s.steps << step(kMultiplyBags, {term(e.bags), times, term(e.ricePerBag), equals, term(bags), times, term(perBag)});
    s.steps << step(kDividePieces, {term(e.cloth), divides, MathTerm::number(e.pieces), equals, term(cloth), times,
                                    term(byPieces)});
    s.steps << step(kComputeEachRow.toString().arg(kOneOfMany),
                    {term(sum, distance.common), word(kAnd), term(left, dates.common), word(kAnd),
                     term(rice, riceDenominator), word(kAnd), term(cloth.numerator, pieceDenominator)});
    // Texts run in box order 0 to 7 and, unlike expected, fill the denominator places too. Nothing
    // is reduced.
    s.answer = {QString::number(sum),  QString::number(distance.common), QString::number(left),
                QString::number(dates.common), QString::number(rice), QString::number(riceDenominator),
                QString::number(cloth.numerator), QString::number(pieceDenominator)};
    return s;
}

} // namespace tamreen
