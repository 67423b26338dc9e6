#include "skills/second_half/divide_fractions.h"

#include "skills/second_half/fraction_math.h"

namespace tamreen {

DivideFractionsExercise DivideFractionsExercise::fromNumbers(const std::array<int, 10> &a)
{
    DivideFractionsExercise e;
    e.ap1 = a;
    const ExactFraction row1 = ExactFraction(a[0], a[1]) / ExactFraction(a[2]);
    const ExactFraction row2 = ExactFraction(a[3]) / ExactFraction(a[4], a[5]);
    const ExactFraction row3 = ExactFraction(a[6], a[7]) / ExactFraction(a[8], a[9]);
    e.expected = {row1.valueText(), QString(), row2.valueText(), QString(), row3.valueText(), QString()};
    return e;
}

DivideFractionsExercise generateDivideFractions(Drawing &draw)
{
    const QVector<int> numbers = takeDifferentNumbers(draw, 10);
    std::array<int, 10> ap1{};
    for (int k = 0; k < 10; ++k)
        ap1[k] = numbers[k];
    return DivideFractionsExercise::fromNumbers(ap1);
}

Judgement checkDivideFractions(const DivideFractionsExercise &e, const QStringList &entries)
{
    QList<FractionRow> rows;
    for (int n = 0; n < 6; n += 2)
        rows.append({n, n + 1, e.expected.value(n), entries.value(n), entries.value(n + 1)});
    return JudgeFractionRows(rows);
}

} // namespace tamreen
