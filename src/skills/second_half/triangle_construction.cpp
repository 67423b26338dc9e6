/*
 * Supplies the card sentences, the fixed step numbers and the judgement of the triangle exercise.
 * Card i always expects i + 1; the mixed order comes only from where the panel places the cards.
 */
#include "skills/second_half/triangle_construction.h"

#include "common/numbers.h"

namespace tamreen {

QString StepSentence(int picture)
{
    if (picture < 0 || picture >= kConstructionStepCount)
        return {};
    QStringList rows;
    for (QStringView row : triangle_construction_texts::kStepSentenceRows[picture])
        if (!row.isEmpty())
            rows << row.toString();
    return rows.join(QLatin1Char(' '));
}

TriangleConstructionExercise generateTriangleConstruction()
{
    TriangleConstructionExercise exercise;
    for (int i = 0; i < kConstructionStepCount; ++i)
        exercise.expected[i] = NumberText(i + 1);
    return exercise;
}

Judgement checkTriangleConstruction(const TriangleConstructionExercise &exercise, const QStringList &entries)
{
    QList<AnswerField> boxes;
    // A list shorter than five gives an empty text here, so a missing entry is still judged.
    for (int i = 0; i < kConstructionStepCount; ++i)
        boxes.append({i, exercise.expected[i], entries.value(i)});
    return JudgeAnswerBoxes(boxes);
}

} // namespace tamreen
