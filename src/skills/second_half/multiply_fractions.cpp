#include "skills/second_half/multiply_fractions.h"

#include "common/numbers.h"
#include "skills/second_half/fraction_math.h"

namespace tamreen {

MultiplyFractionsExercise MultiplyFractionsExercise::fromNumbers(const std::array<int, 7> &ap)
{
    MultiplyFractionsExercise e;
    e.ap = ap;
    // Unreduced on purpose: the exercise asks for the product of the terms.
    e.expected = {NumberText(double(ap[0]) * ap[2]), NumberText(ap[1]), NumberText(double(ap[3]) * ap[5]),
                  NumberText(double(ap[4]) * ap[6])};
    return e;
}

MultiplyFractionsExercise generateMultiplyFractions(Drawing &draw)
{
    const QVector<int> numbers = takeDifferentNumbers(draw, 7);
    std::array<int, 7> ap{};
    for (int k = 0; k < 7; ++k)
        ap[k] = numbers[k];
    return MultiplyFractionsExercise::fromNumbers(ap);
}

Judgement checkMultiplyFractions(const MultiplyFractionsExercise &e, const QStringList &entries)
{
    QList<AnswerField> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.append({i, e.expected.value(i), entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

} // namespace tamreen
