/*
 * Builds four word problems on mixed numbers, one each for adding, subtracting, multiplying and
 * dividing, and judges their answers. The generator draws all terms in one list, adjusts two of
 * them so the subtraction stays positive, and hands the mixed numbers to the make function. That
 * function computes each answer exactly, and the check reads the eight entries as four fractions
 * in the same order.
 */
#include "skills/second_half/mixed_number_problems.h"

#include "practice/drawing.h"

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
    // Worked exactly until valueText: 2 3/4 + 1 1/2 is 11/4 + 3/2 = 34/8, reduced to 17/4 and
    // stored as the text of 4.25.
    const ExactFraction distance = ExactFraction(firstDistance) + ExactFraction(secondDistance);
    const ExactFraction remainder = ExactFraction(datesBought) - ExactFraction(datesGiven);
    const ExactFraction rice = ExactFraction(bags) * ExactFraction(ricePerBag);
    const ExactFraction piece = ExactFraction(cloth) / ExactFraction(pieces);
    // Answers stand at the even indices, where the numerator boxes are; the odd ones belong to
    // denominators and stay empty.
    e.expected = {distance.valueText(), QString(), remainder.valueText(), QString(),
                  rice.valueText(),     QString(), piece.valueText(),     QString()};
    return e;
}

MixedNumberProblemsExercise generateMixedNumberProblems(Drawing &draw)
{
    // Seven mixed numbers of three terms each. Terms 8 and 11 are the whole parts of the groups
    // starting at 6 and 9, the dates bought and given.
    QVector<int> terms = drawMixedNumberTerms(draw, 21);
    // Mohammed must have dates left: with both fractions proper, a larger whole part
    // of the dates bought is enough.
    if (terms[8] == terms[11])
        ++terms[8];
    // Only the whole parts change places, so both fractions stay proper. Even 5 1/8 - 4 7/8 leaves
    // 2/8.
    if (terms[8] < terms[11])
        std::swap(terms[8], terms[11]);
    const int pieces = draw.RandomInt(7, 4);
    return makeMixedNumberProblems(mixedAt(terms, 0), mixedAt(terms, 3), mixedAt(terms, 6), mixedAt(terms, 9),
                                   mixedAt(terms, 12), mixedAt(terms, 15), mixedAt(terms, 18), pieces);
}

Judgement checkMixedNumberProblems(const MixedNumberProblemsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    // n is the numerator box of each problem, 0, 2, 4 and 6, and also the index of its expected
    // answer.
    for (int n = 0; n < 8; n += 2)
        rows.append({n, n + 1, e.expected[size_t(n)], entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
