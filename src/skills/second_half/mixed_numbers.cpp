#include "skills/second_half/mixed_numbers.h"

#include "skills/second_half/fraction_math.h"

#include <algorithm>

namespace tamreen {

MixedNumbersExercise MixedNumbersExercise::fromNumbers(const std::array<int, 12> &ap3)
{
    MixedNumbersExercise e;
    e.ap3 = ap3;
    const QVector<int> terms(ap3.begin(), ap3.end());
    const ExactFraction product = mixedAt(terms, 0) * mixedAt(terms, 3);
    const ExactFraction quotient = mixedAt(terms, 6) / mixedAt(terms, 9);
    e.expected = {product.valueText(), QString(), quotient.valueText(), QString()};
    return e;
}

MixedNumbersExercise generateMixedNumbers(Drawing &draw)
{
    const QVector<int> terms = drawMixedNumberTerms(draw, 12);
    std::array<int, 12> ap3{};
    std::copy(terms.begin(), terms.end(), ap3.begin());
    return MixedNumbersExercise::fromNumbers(ap3);
}

Judgement checkMixedNumbers(const MixedNumbersExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    for (int n = 0; n < 4; n += 2)
        rows.append({n, n + 1, e.expected.value(n), entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
