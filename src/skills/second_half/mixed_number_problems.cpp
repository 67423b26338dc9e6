#include "skills/second_half/mixed_number_problems.h"

#include "practice/drawing.h"
#include "skills/second_half/fraction_math.h"

#include <algorithm>
#include <utility>

namespace tamreen {

MixedNumberProblemsExercise MixedNumberProblemsExercise::fromNumbers(const std::array<int, 22> &ap4)
{
    MixedNumberProblemsExercise e;
    e.ap4 = ap4;
    const QVector<int> terms(ap4.begin(), ap4.end());
    const ExactFraction distance = mixedAt(terms, 0) + mixedAt(terms, 3);
    const ExactFraction remainder = mixedAt(terms, 6) - mixedAt(terms, 9);
    const ExactFraction rice = mixedAt(terms, 12) * mixedAt(terms, 15);
    const ExactFraction piece = mixedAt(terms, 18) / ExactFraction(ap4[21]);
    e.expected = {distance.valueText(), QString(), remainder.valueText(), QString(),
                  rice.valueText(),     QString(), piece.valueText(),     QString()};
    return e;
}

MixedNumberProblemsExercise generateMixedNumberProblems(Drawing &draw)
{
    QVector<int> terms = drawMixedNumberTerms(draw, 21);
    // Mohammed must have dates left: with both fractions proper, a larger whole part
    // of the first weight is enough.
    if (terms[8] == terms[11])
        ++terms[8];
    if (terms[8] < terms[11])
        std::swap(terms[8], terms[11]);
    terms.append(draw.RandomInt(7, 4));

    std::array<int, 22> ap4{};
    std::copy(terms.begin(), terms.end(), ap4.begin());
    return MixedNumberProblemsExercise::fromNumbers(ap4);
}

Judgement checkMixedNumberProblems(const MixedNumberProblemsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    for (int n = 0; n < 8; n += 2)
        rows.append({n, n + 1, e.expected.value(n), entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
